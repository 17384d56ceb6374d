// A usual Linux text file (UTF-8, LF line ends) turned into a DOS file by the command that the
// README gives, and shown in the lister.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// The README's command line that converts file.txt into file.dos.
std::string DocumentedRecipe() {
  std::ifstream in(std::string(ZMT_SOURCE_DIR) + "/README.md", std::ios::binary);
  const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch recipe;
  std::regex_search(readme, recipe, std::regex("\n(iconv [^\n]*file\\.txt[^\n]*file\\.dos)\n"));
  return recipe.empty() ? std::string() : recipe[1].str();
}

TEST(ConvertedText, TheDocumentedRecipeShowsUmlautsAndTheEuroInTheirLines) {
  const std::string recipe = DocumentedRecipe();
  ASSERT_FALSE(recipe.empty()) << "no iconv recipe in README.md";
  TempDir dir;
  dir.Write("file.txt", "Grüße: äöüß\nPreis: 5 €\nEnde\n");
  const ChildResult converted =
      RunChild({.argv = {"/bin/sh", "-c", recipe}, .directory = dir.PathString("")});
  ASSERT_EQ(converted.exit_code, 0) << recipe;

  TmuxOptions options;
  options.directory = dir.PathString("");
  TmuxSession session(std::string(ZMT_LIST_BINARY) + " file.dos", options);
  ASSERT_TRUE(session.WaitFor("[ENDE]")) << session.Screen();
  EXPECT_EQ(session.Row(4), "Grüße: äöüß" + std::string(69, ' ')) << session.Screen();
  EXPECT_EQ(session.Row(5), "Preis: 5 EUR" + std::string(68, ' ')) << session.Screen();
  EXPECT_EQ(session.Row(6), "Ende" + std::string(76, ' ')) << session.Screen();
  EXPECT_EQ(session.Row(7), std::string(80, ' ')) << session.Screen();
}

}  // namespace
}  // namespace zmt_test
