/*
 * Checks how the lister gets its colours: the home directory comes from ZMT_ROM, ReadConfig takes
 * lines five and seven of the configuration file there into two globals, and Scheme derives the
 * colours from them. The scheme rule is tested by setting the globals directly, the reading with
 * real files in a temporary directory. Failures are compared by the number they raise, 0 standing
 * for none.
 */
#include "lister/configuration.h"

#include <gtest/gtest.h>

#include <string>

#include "lister/state.h"
#include "lister_run.h"
#include "suite/home_directory.h"
#include "support/raised_number.h"

namespace {

using lister_test::ListerRun;
using zmt_test::RaisedNumber;

struct SchemeCase {
  int value5;
  int value7;
  bool colour;
};

// Colour needs -1 in line seven and a line five other than 0 and 3. So 2 with -1 gives colour, but
// 2 with 0 does not.
TEST(ColourScheme, ChosenFromLinesFiveAndSeven) {
  const SchemeCase cases[] = {
      {0, -1, false}, {3, -1, false}, {1, -1, true}, {2, -1, true}, {-5, -1, true},
      {2, 0, false},  {1, 1, false},  {3, 0, false}, {0, 7, false},
  };
  for (const SchemeCase& c : cases) {
    lister::ConfigValue5 = static_cast<std::int16_t>(c.value5);
    lister::ConfigValue7 = static_cast<std::int16_t>(c.value7);
    const lister::ColourScheme s = lister::Scheme();
    const lister::ColourScheme expected =
        c.colour ? lister::ColourScheme{7, 4, 1, 3} : lister::ColourScheme{7, 0, 0, 7};
    EXPECT_EQ(s.text, expected.text) << c.value5 << "/" << c.value7;
    EXPECT_EQ(s.alert, expected.alert) << c.value5 << "/" << c.value7;
    EXPECT_EQ(s.back, expected.back) << c.value5 << "/" << c.value7;
    EXPECT_EQ(s.bar, expected.bar) << c.value5 << "/" << c.value7;
  }
  // The values were set in globals without a ListerRun, so they are put back for the tests that
  // follow.
  lister::ResetState();
}

// The backslash is added without looking at the end of the value, so one already there is doubled.
// An unset variable gives an empty text, not a lone backslash.
TEST(HomeDirectory, AppendsOneBackslashToZmtRom) {
  ListerRun run;
  run.host.SetVariable("ZMT_ROM", "C:\\SUITE");
  EXPECT_EQ(suite::HomeDirectory(), "C:\\SUITE\\");
  run.host.SetVariable("ZMT_ROM", "C:\\SUITE\\");
  EXPECT_EQ(suite::HomeDirectory(), "C:\\SUITE\\\\");
  run.host.SetVariable("ZMT_ROM", std::nullopt);
  EXPECT_EQ(suite::HomeDirectory(), "");
}

class ReadConfigTest : public ::testing::Test {
 protected:
  ListerRun run;
};

TEST_F(ReadConfigTest, NoFileGivesMonochromeWithoutFailure) {
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 0);
  EXPECT_EQ(lister::ConfigValue5, 0);
  // The -1 alone would allow colour; it is the 0 from line five that keeps the scheme monochrome.
  EXPECT_EQ(lister::ConfigValue7, -1);
  EXPECT_EQ(lister::Scheme().back, 0);
}

TEST_F(ReadConfigTest, MissingHomeDirectoryIsNoFailure) {
  run.host.SetVariable("ZMT_ROM", run.dir.PathString("GIBTSNICHT"));
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 0);
  EXPECT_EQ(lister::Scheme().back, 0);
}

TEST_F(ReadConfigTest, ReadsLinesFiveAndSeven) {
  run.WriteConfig("1", "-1");
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 0);
  EXPECT_EQ(lister::ConfigValue5, 1);
  EXPECT_EQ(lister::ConfigValue7, -1);
  EXPECT_EQ(lister::Scheme().back, 1);
  // The second read must replace both values of the first. Here the 0 in line seven overrules a 2
  // that would otherwise give colour.
  run.WriteConfig("2", "0");
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 0);
  EXPECT_EQ(lister::ConfigValue5, 2);
  EXPECT_EQ(lister::ConfigValue7, 0);
  EXPECT_EQ(lister::Scheme().back, 0);
}

TEST_F(ReadConfigTest, ItemsAfterTheNumberAndADoubledSeparatorAreFine) {
  run.WriteConfig("4   ", "-1 Farbe");
  // ZMT_ROM ending in "\" gives a doubled separator, which still finds the file.
  run.host.SetVariable("ZMT_ROM", run.dir.path().string() + "\\");
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 0);
  EXPECT_EQ(lister::ConfigValue5, 4);
  EXPECT_EQ(lister::ConfigValue7, -1);
}

TEST_F(ReadConfigTest, ConfigurationFileIsClosedAgain) {
  run.WriteConfig("1", "-1");
  const std::int16_t free_before = dos::NextFreeFileNumber();
  RaisedNumber(lister::ReadConfig);
  // A file left open would keep its number, and the next free one would differ.
  EXPECT_EQ(dos::NextFreeFileNumber(), free_before);
}

TEST_F(ReadConfigTest, FailuresOfAShortOrBadFile) {
  // The file ends after six lines, so the read of line seven fails.
  run.dir.Write("ZEITOMAT.CFG", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 62);
  dos::CloseAllFiles();
  // 70000 does not fit into 16 bits, whose largest signed value is 32767.
  run.WriteConfig("70000", "-1");
  EXPECT_EQ(RaisedNumber(lister::ReadConfig), 6);
}

}  // namespace
