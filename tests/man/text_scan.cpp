/*
 * Replacing, whole-text matching and match listing all fetch their pattern from one map that lives
 * as long as the process, so repeated scans pay only for the matching.
 */
#include "text_scan.h"

#include <map>
#include <regex>

namespace man_test {
namespace {

// The scans run a pattern over every file of the code; each is compiled once.
const std::regex& Compiled(const std::string& pattern) {
  // Map nodes stay put when others are added, so returned references, and iterators built on them,
  // remain valid.
  static std::map<std::string, std::regex> compiled;
  auto found = compiled.find(pattern);
  if (found == compiled.end()) found = compiled.emplace(pattern, std::regex(pattern)).first;
  return found->second;
}

}  // namespace

std::string Replaced(const std::string& text, const std::string& pattern, const std::string& with) {
  return std::regex_replace(text, Compiled(pattern), with);
}

bool WhollyMatches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, Compiled(pattern));
}

std::vector<std::vector<std::string>> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::vector<std::string>> matches;
  for (std::sregex_iterator it(text.begin(), text.end(), Compiled(pattern)), end; it != end; ++it) {
    std::vector<std::string> groups;
    // A group that took no part yields an empty string, keeping positions fixed: "(a)|(b)" on "b"
    // gives "b", "", "b".
    for (const auto& group : *it) groups.push_back(group.str());
    matches.push_back(std::move(groups));
  }
  return matches;
}

}  // namespace man_test
