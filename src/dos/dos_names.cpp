#include "dos/dos_names.h"

#include <cstdint>

#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/name_matching.h"

namespace dos {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool RefusedByte(char c) {
  return static_cast<std::uint8_t>(c) < 32 || c == ':' || c == '"' || c == '<' || c == '>' ||
         c == '|';
}

}  // namespace

DosName CanonicalName(std::string_view name, const DriveDirectories& drives, bool wildcards) {
  DosName result;
  result.drive = drives.current;
  if (name.size() >= 2 && name[1] == ':') {
    if (!IsLetter(name[0])) Fail(error::kBadFileName);
    result.drive = FoldCase(name[0]);
    name.remove_prefix(2);
  }
  for (char c : name) {
    if (RefusedByte(c)) Fail(error::kBadFileName);
  }
  if (name.empty() || !IsSeparator(name.front())) result.components = drives.Of(result.drive);
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view component = name.substr(start, end - start);
    const bool last = end >= name.size();
    if (HasWildcards(component) && !(wildcards && last)) Fail(error::kBadFileName);
    if (component == "..") {
      if (!result.components.empty()) result.components.pop_back();
    } else if (!component.empty() && component != ".") {
      result.components.emplace_back(component);
    }
    start = end + 1;
  }
  return result;
}

std::string DirectoryText(const DosName& name) {
  std::string text{name.drive, ':'};
  if (name.components.empty()) text += '\\';
  for (const auto& component : name.components) text += '\\' + component;
  return text;
}

}  // namespace dos
