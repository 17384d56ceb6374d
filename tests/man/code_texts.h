// What the programs' code shows a user or reacts to, as the manual pages must name it.
#pragma once

#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "dos/cp437_text.h"

namespace man_test {

// The user texts of a program's table, as the screen shows them.
std::set<std::string> UserTexts(std::span<const dos::Cp437Text> table);

// The user texts of every string literal of a file, in pieces between printf conversions and
// line ends.
std::set<std::string> UserTexts(const std::filesystem::path& file);

// The key codes the lister reacts to: the key names of key_codes.h and the letters and
// digits it compares key codes with, in its own files and in the line editor's.
std::set<int> KeysOfTheLister();

// Every click zone of the lister's code, as "first–last" columns.
std::set<std::string> ClickZonesOfTheLister();

}  // namespace man_test
