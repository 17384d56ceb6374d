#include <gtest/gtest.h>

#include "printing_fixture.h"

namespace lister {
namespace {

using zmt_test::NumberedLines;

using console::key::kEscape;

// A command that fails at its end is reported when the channel is closed; the bytes are there.
TEST_F(PrintingTest, CommandEndingBadlyIsReportedAtTheEnd) {
  Show(NumberedLines(3));
  SetPort(1, "|cat > '" + dir.PathString("piped.prn") + "'; exit 3");
  terminal.Type("xxx");
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(dir.Read("piped.prn"), NumberedLines(3));
  EXPECT_EQ(Text(11, 10, 37), "Drucker (LPT1) nicht betriebsbereit !");
  EXPECT_EQ(terminal.KeysWaiting(), 0);
}

// The command stops reading after 10 bytes: the next writes fail (25); ESC abandons, the
// channel is freed, and the next print starts anew.
TEST_F(PrintingTest, CommandThatExitsEarlyIsAWriteFault) {
  std::string shown;
  for (int n = 0; n < 2000; ++n) shown += std::string(1000, 'z') + "\r\n";
  Show(shown);
  SetPort(1, "|head -c 10 > '" + dir.PathString("piped.prn") + "'");
  const std::int16_t free_number = dos::NextFreeFileNumber();
  // More keys than lines can pass before the pipe is full: the message box takes the rest.
  terminal.Type(std::string(1500, 'x'));
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 37), "Drucker (LPT1) nicht betriebsbereit !");
  EXPECT_EQ(terminal.KeysWaiting(), 0);
  EXPECT_EQ(dir.Read("piped.prn"), std::string(10, 'z'));
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
}

}  // namespace
}  // namespace lister
