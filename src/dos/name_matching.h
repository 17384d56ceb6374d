#pragma once
// Comparing names as DOS does: without regard to letter case.
#include <string_view>

namespace dos {

// The upper-case form of a code page 437 byte (a to z and the accented letters with an
// upper-case form in the code page).
char FoldCase(char byte);

// Code page 437 names.
bool SameName(std::string_view a, std::string_view b);

// Host names (UTF-8). Letters match without regard to case as in code page 437; a character
// that code page 437 lacks or holds only in its control range, and a byte that is not UTF-8,
// match only themselves, so that names that merely look alike in code page 437 differ.
bool SameHostName(std::string_view a, std::string_view b);

// DOS wildcards in a host name's pattern: "?" one character, "*" any run; a pattern ending in
// ".*" also matches a name without an extension ("*.*" matches every name).
bool MatchesHostPattern(std::string_view name, std::string_view pattern);

bool HasWildcards(std::string_view text);

}  // namespace dos
