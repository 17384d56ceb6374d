/*
 * Checks what a program learns from its surroundings: environment values, the command tail and the
 * first file that fits a pattern. Values and tail arrive in code page 437, and a variable or file
 * that is not found gives an empty string instead of a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/environment.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

class EnvironmentTest : public zmt_test::DosFixture {};

TEST_F(EnvironmentTest, EnvironmentValueTakesTheNameAsSpelled) {
  host.SetVariable("ZMT_ROM", "C:\\ZEIT");
  // Cleared so that a variable inherited from the real environment cannot answer for the
  // lower-case name.
  host.SetVariable("zmt_rom", std::nullopt);
  EXPECT_EQ(dos::EnvironmentValue("ZMT_ROM"), "C:\\ZEIT");
  EXPECT_EQ(dos::EnvironmentValue("zmt_rom"), "");
  EXPECT_EQ(dos::EnvironmentValue("Zmt_Rom"), "");
  host.SetVariable("EMPTY", "");
  EXPECT_EQ(dos::EnvironmentValue("EMPTY"), "");
}

TEST_F(EnvironmentTest, EnvironmentValuesArriveInCodePage437) {
  host.SetVariable("ZMT_ROM", "/home/jürgen");
  EXPECT_EQ(dos::EnvironmentValue("ZMT_ROM"), "/home/j\x81rgen");
}

struct TailCase {
  std::vector<const char*> argv;
  std::string tail;
};

// The program's own name is left out and the rest is joined with single blanks. Blanks at the
// front go, so an empty first argument leaves no trace, while the two blanks inside "a  b" stay.
TEST(CommandTailTest, JoinsTheArgumentsUpperCased) {
  const TailCase cases[] = {
      {{"zmt_list"}, ""},
      {{"zmt_list", "readme.txt"}, "README.TXT"},
      {{"zmt_list", "  lead", "b"}, "LEAD B"},
      {{"zmt_list", "", "x"}, "X"},
      {{"zmt_list", "a  b", "c"}, "A  B C"},
      {{"zmt_list", "müll.txt"}, "M\x81LL.TXT"},  // only a to z change case
  };
  for (const auto& test : cases) {
    dos::SetCommandLine(static_cast<int>(test.argv.size()), test.argv.data());
    EXPECT_EQ(dos::CommandTail(), test.tail);
  }
}

// b.txt is written before a.txt, yet a.txt is the answer, so the order of names counts and not
// that of creation. Directories and names with a leading dot are passed over, and *.* and NOEXT.*
// also fit names without a dot.
TEST_F(EnvironmentTest, FindFileGivesTheFirstNormalFileThatMatches) {
  dir.Write("b.txt", "");
  dir.Write("a.txt", "");
  dir.Write("c.doc", "");
  dir.Write(".hidden.txt", "");
  dir.Write("noext", "");
  dir.MakeDir("dir.txt");
  dir.MakeDir("Sub");
  dir.Write("Sub/Z.TXT", "");
  struct Case {
    std::string pattern;
    std::string found;
  } cases[] = {
      {"D:\\*.TXT", "a.txt"}, {"D:\\B.TXT", "b.txt"},   {"D:\\?.DOC", "c.doc"},
      {"D:\\*.*", "a.txt"},   {"D:\\NOEXT.*", "noext"}, {"D:\\*.HIDDEN*", ""},
      {"D:\\DIR.TXT", ""},    {"D:\\SUB\\*", "Z.TXT"},  {"D:\\NONE\\*.TXT", ""},
      {"Q:\\*.TXT", ""},      {"D:\\X*", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.pattern);
    EXPECT_EQ(dos::FindFile(test.pattern), test.found);
  }
  // An unknown drive or directory just finds nothing; a character that no name may hold still
  // raises.
  EXPECT_EQ(RaisedNumber([] { dos::FindFile("D:\\A|B"); }), 64);
}

TEST_F(EnvironmentTest, FindFilePrefersTheExactSpelling) {
  dir.Write("MAKE", "");
  dir.Write("make", "");
  EXPECT_EQ(dos::FindFile("D:\\make"), "make");
  // Neither file is spelled this way, so the first in byte order is taken: capitals sort before
  // small letters.
  EXPECT_EQ(dos::FindFile("D:\\Make"), "MAKE");
}

}  // namespace
