// Regular expressions behind plain functions, so that only one file of the manual pages'
// tests compiles <regex>.
#pragma once

#include <string>
#include <vector>

namespace man_test {

std::string Replaced(const std::string& text, const std::string& pattern, const std::string& with);

bool WhollyMatches(const std::string& text, const std::string& pattern);

// Each match of `pattern` in `text`: the whole match first, then its groups.
std::vector<std::vector<std::string>> Matches(const std::string& text, const std::string& pattern);

}  // namespace man_test
