#include "dos/name_matching.h"

#include <cstdint>
#include <string>

#include "dos/ascii_case.h"
#include "dos/codepage437.h"

namespace dos {
namespace {

struct CasePair {
  std::uint8_t lower;
  std::uint8_t upper;
};

// ü ä ö é ç å æ ñ and their capitals.
constexpr CasePair kAccented[] = {{129, 154}, {132, 142}, {148, 153}, {130, 144},
                                  {135, 128}, {134, 143}, {145, 146}, {164, 165}};

// Beyond every code point: a byte that is not UTF-8 stands for itself alone.
constexpr char32_t kStrayByte = 0x110000;

// The host name as units compared one by one: characters folded as code page 437 folds them,
// the rest as they are.
std::u32string Folded(std::string_view host_name) {
  std::u32string units;
  std::size_t pos = 0;
  while (pos < host_name.size()) {
    const auto code = DecodeUtf8(host_name, pos);
    if (!code) {
      units.push_back(kStrayByte + static_cast<std::uint8_t>(host_name[pos++]));
      continue;
    }
    const auto byte = Cp437FromUnicode(*code);
    // Only bytes whose glyph is the character itself: a control code is not its glyph.
    if (byte && (*byte >= 128 || *code < 128)) {
      const auto folded = static_cast<std::uint8_t>(FoldCase(static_cast<char>(*byte)));
      units.push_back(folded < 128 ? folded : Cp437Glyph(folded));
    } else {
      units.push_back(*code);
    }
  }
  return units;
}

bool Matches(std::u32string_view name, std::u32string_view pattern) {
  // Greedy match with one backtrack point, enough for "*" runs.
  std::size_t n = 0, p = 0, star = std::u32string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (star != std::u32string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace

char FoldCase(char byte) {
  const auto code = static_cast<std::uint8_t>(byte);
  if (code < 128) return AsciiUpper(byte);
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

bool SameHostName(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

bool MatchesHostPattern(std::string_view name, std::string_view pattern) {
  const std::u32string units = Folded(name);
  const std::u32string wanted = Folded(pattern);
  if (Matches(units, wanted)) return true;
  const std::u32string_view pattern_units = wanted;
  return pattern_units.ends_with(U".*") && units.find(U'.') == std::u32string::npos &&
         Matches(units, pattern_units.substr(0, pattern_units.size() - 2));
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace dos
