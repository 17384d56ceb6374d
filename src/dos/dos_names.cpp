/*
 * Turns a DOS name into a drive and a list of components by its text alone, and such a name back
 * into text for display. CanonicalName first settles where the name starts, then refuses forbidden
 * bytes, then applies the components one by one to that start.
 */
#include "dos/dos_names.h"

#include <cstdint>

#include "dos/codepage437.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/name_matching.h"

namespace dos {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Bytes of UTF-8 above 127 are never refused: only what DOS refuses in its own bytes is.
bool RefusedByte(char c) {
  // Without the cast, a signed char would make UTF-8 bytes above 127 negative and so refused as
  // below 32.
  return static_cast<std::uint8_t>(c) < 32 || c == ':' || c == '"' || c == '<' || c == '>' ||
         c == '|';
}

}  // namespace

DosName CanonicalName(const SpelledName& spelled, const DriveDirectories& drives, bool wildcards) {
  std::string_view name = spelled.text;
  DosName result;
  if (spelled.start) {
    result = *spelled.start;
  } else {
    result.drive = drives.current;
    if (name.size() >= 2 && name[1] == ':') {
      if (!IsLetter(name[0])) Fail(error::kBadFileName);
      result.drive = FoldCase(name[0]);
      name.remove_prefix(2);
    }
    // "C:SUB" goes on from the current directory of C, "C:\SUB" from its root.
    if (name.empty() || !IsSeparator(name.front())) result.path = drives.Of(result.drive);
  }
  // A leading "X:" is gone by now, so a colon found here is misplaced.
  for (char c : name) {
    if (RefusedByte(c)) Fail(error::kBadFileName);
  }
  std::vector<std::string>& components = result.path.components;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string_view component = name.substr(start, end - start);
    // For blanks alone the search gives npos, and adding 1 wraps to 0: the component becomes empty
    // and is dropped.
    component = component.substr(0, component.find_last_not_of(' ') + 1);
    // A trailing separator counts: in "*\" the star is not last and is refused even with
    // `wildcards`.
    const bool last = end >= name.size();
    if (HasWildcards(component) && !(wildcards && last)) Fail(error::kBadFileName);
    if (component == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.emplace_back(component);
    }
    start = end + 1;
  }
  return result;
}

std::string DirectoryText(const DosName& name) {
  std::string text{name.drive, ':'};
  // The loop below puts a separator before each component, so the root needs its own.
  if (name.path.components.empty()) text += '\\';
  for (const auto& component : name.path.components) text += '\\' + Cp437(component);
  return text;
}

}  // namespace dos
