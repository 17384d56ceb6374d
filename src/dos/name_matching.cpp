#include "dos/name_matching.h"

#include <cstdint>

namespace dos {
namespace {

struct CasePair {
  std::uint8_t lower;
  std::uint8_t upper;
};

// ü ä ö é ç å æ ñ and their capitals.
constexpr CasePair kAccented[] = {{129, 154}, {132, 142}, {148, 153}, {130, 144},
                                  {135, 128}, {134, 143}, {145, 146}, {164, 165}};

bool Matches(std::string_view name, std::string_view pattern) {
  // Greedy match with one backtrack point, enough for "*" runs.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

char FoldCase(char byte) {
  const auto code = static_cast<std::uint8_t>(byte);
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - 'a' + 'A');
  for (const auto& pair : kAccented) {
    if (pair.lower == code) return static_cast<char>(pair.upper);
  }
  return byte;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (Matches(name, pattern)) return true;
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos &&
         Matches(name, pattern.substr(0, pattern.size() - 2));
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace dos
