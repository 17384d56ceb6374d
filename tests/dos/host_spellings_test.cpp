// Names the host gave find the host's entry again, whatever code page 437 makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/directories.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

class HostSpellingsTest : public zmt_test::DosFixture {
 protected:
  // The tail as zmt_list gets it from one argument.
  static std::string TailOf(const std::string& argument) {
    const char* argv[] = {"zmt_list", argument.c_str()};
    dos::SetCommandLine(2, argv);
    return dos::CommandTail();
  }

  // The first line of the file the DOS name opens.
  static std::string Opened(const std::string& dos_name) {
    dos::OpenFile(dos_name, 1, dos::FileMode::Read);
    std::string line = dos::ReadLine(1);
    dos::CloseFile(1);
    return line;
  }
};

struct SpellingCase {
  const char* name;                   // the file the argument names; it holds its own name
  std::vector<const char*> siblings;  // files beside it that look alike in code page 437
  const char* tail;                   // the command tail, code page 437, as the title shows it
};

TEST_F(HostSpellingsTest, AnArgumentOpensTheFileItNamesAndNoLookAlike) {
  const SpellingCase cases[] = {
      {"€uro.txt", {"Xuro.txt"}, "D:\\?URO.TXT"},  // ? is no wildcard
      {"§15 Vertrag.txt",
       {},
       "D:\\\x15"
       "15 VERTRAG.TXT"},                       // § is 21 in the code page
      {"Pfeil→.txt", {}, "D:\\PFEIL\x1a.TXT"},  // → is 26, end of text
      {"日本.txt", {"ab.txt"}, "D:\\??.TXT"},
      {"Zeit™", {"Zeit€"}, "D:\\ZEIT?"},
      {"\xC0\x80.txt", {"└Ç.txt"}, "D:\\\xC0\x80.TXT"},  // not UTF-8: its bytes
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    dir.Write(test.name, test.name);
    for (const char* sibling : test.siblings) dir.Write(sibling, sibling);
    const std::string tail = TailOf(std::string("D:\\") + test.name);
    EXPECT_EQ(tail, test.tail);
    EXPECT_EQ(Opened(tail), test.name);
  }
}

TEST_F(HostSpellingsTest, AHomeDirectoryFromTheEnvironmentHoldsItsOwnFiles) {
  dir.Write("Heim€/ZEITOMAT.CFG", "Heim€");
  dir.Write("Heim™/ZEITOMAT.CFG", "Heim™");
  host.SetVariable("ZMT_ROM", "D:\\Heim€");
  const std::string config = dos::EnvironmentValue("ZMT_ROM") + "\\ZEITOMAT.CFG";
  EXPECT_EQ(config, "D:\\Heim?\\ZEITOMAT.CFG");
  EXPECT_EQ(dos::FindFile(config), "ZEITOMAT.CFG");
  EXPECT_EQ(Opened(config), "Heim€");
}

// Only what the conversion lost is read in the host's spelling: a "?" the user typed is a
// wildcard, which DOS refuses in a file name.
TEST_F(HostSpellingsTest, AWildcardTypedAsSuchStaysRefused) {
  dir.Write("a1.txt", "");
  EXPECT_EQ(RaisedNumber([&] { Opened(TailOf("D:\\a?.txt")); }), 64);
}

// DOS ends the command tail at its CR and ignores trailing blanks of a name.
TEST_F(HostSpellingsTest, TheTailEndsAtItsCrAndANameAtItsLastNonBlank) {
  dir.Write("a.txt", "a");
  EXPECT_EQ(TailOf("D:\\a.txt\rrest"), "D:\\A.TXT");
  EXPECT_EQ(TailOf("D:\\a.txt  "), "D:\\A.TXT  ");
  EXPECT_EQ(Opened(dos::CommandTail()), "a");
  dir.Write("€.txt", "euro");
  EXPECT_EQ(Opened(TailOf("D:\\€.txt ")), "euro");
}

}  // namespace
