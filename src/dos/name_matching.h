#pragma once
// Comparing DOS names (code page 437) as DOS does: without regard to letter case.
#include <string_view>

namespace dos {

// The upper-case form of a code page 437 byte (a to z and the accented letters with an
// upper-case form in the code page).
char FoldCase(char byte);

bool SameName(std::string_view a, std::string_view b);

// DOS wildcards: "?" one character, "*" any run; a pattern ending in ".*" also matches a name
// without an extension ("*.*" matches every name).
bool MatchesPattern(std::string_view name, std::string_view pattern);

bool HasWildcards(std::string_view text);

}  // namespace dos
