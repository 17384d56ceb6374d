// The lister's pages name every key and click zone of its code, its visible line length and
// the README's recipe for a Linux text file.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "code_texts.h"
#include "console/screen.h"
#include "lister/page_view.h"
#include "manual_pages.h"
#include "text_scan.h"

namespace man_test {
namespace {

// How the pages name the keys that send no letter or digit: English, German.
const std::map<int, std::pair<std::string, std::string>> kKeyNames = {
    {8, {"Backspace", "Rücktaste"}},
    {9, {"Tab", "Tab"}},
    {13, {"Enter", "Eingabe"}},
    {27, {"ESC", "ESC"}},
    {1015, {"Shift+Tab", "Umschalt+Tab"}},
    {1071, {"Home", "Pos1"}},
    {1072, {"Up", "↑"}},
    {1073, {"PgUp", "Bild↑"}},
    {1075, {"Left", "←"}},
    {1077, {"Right", "→"}},
    {1079, {"End", "Ende"}},
    {1080, {"Down", "↓"}},
    {1081, {"PgDn", "Bild↓"}},
    {1083, {"Del", "Entf"}},
};

// Each key stands in the lister's pages in bold, as the pages mark keys.
TEST(ManualPages, NameEveryKeyOfTheLister) {
  const std::string english = ReadFile(kSource / "man/zmt_list.1");
  const std::string german = ReadFile(kSource / "man/de/zmt_list.1");
  const std::set<int> keys = KeysOfTheLister();
  EXPECT_TRUE(keys.contains('J') && keys.contains(13)) << "the key scan found nothing";
  for (const int key : keys) {
    std::pair<std::string, std::string> names;
    if (key < 128 && std::isalnum(key)) {
      names = {std::string(1, static_cast<char>(key)), std::string(1, static_cast<char>(key))};
    } else if (const auto found = kKeyNames.find(key); found != kKeyNames.end()) {
      names = found->second;
    } else {
      ADD_FAILURE() << "key code " << key << " is used: describe the key in the pages and "
                    << "give its names here";
      continue;
    }
    EXPECT_NE(english.find("\\fB" + names.first + "\\fR"), std::string::npos) << names.first;
    EXPECT_NE(german.find("\\fB" + names.second + "\\fR"), std::string::npos) << names.second;
  }
}

TEST(ManualPages, NameEveryClickZoneOfTheLister) {
  const std::set<std::string> ranges = ClickZonesOfTheLister();
  EXPECT_TRUE(ranges.contains("60\u201365")) << "the zone scan found nothing";
  for (const char* path : {"zmt_list.1", "de/zmt_list.1"}) {
    const std::string page = Rendered(path);
    for (const std::string& range : ranges) {
      EXPECT_NE(page.find(" " + range + " "), std::string::npos) << path << ": " << range;
    }
  }
}

// The lister's pages give the README's recipe for a Linux text file (which
// tests/e2e/converted_text_test.cpp runs), the German one with German file names.
TEST(ManualPages, GiveTheReadmesRecipeForLinuxTextFiles) {
  const auto recipe = Matches(ReadFile(kSource / "README.md"), "\n(iconv [^\n]*file\\.dos)\n");
  ASSERT_FALSE(recipe.empty());
  const std::string english = recipe.front()[1];
  const std::string german = Replaced(english, "file\\.", "datei.");
  EXPECT_NE(Rendered("zmt_list.1").find(english), std::string::npos) << english;
  EXPECT_NE(Rendered("de/zmt_list.1").find(german), std::string::npos) << german;
}

// The pages give the line length that the lister shows: the last column offset and the
// window's width.
TEST(ManualPages, GiveTheVisibleLineLengthOfTheLister) {
  const int visible = lister::kLastColumnOffset + console::kColumns - 1;
  for (const auto& [page, pattern] : std::vector<std::pair<std::string, std::string>>{
           {"zmt_list.1", "first (\\d+) characters of a line"},
           {"de/zmt_list.1", "ersten (\\d+) Zeichen einer Zeile"}}) {
    const auto length = Matches(Rendered(page), pattern);
    ASSERT_FALSE(length.empty()) << page;
    EXPECT_EQ(std::stoi(length.front()[1]), visible) << page;
  }
}

}  // namespace
}  // namespace man_test
