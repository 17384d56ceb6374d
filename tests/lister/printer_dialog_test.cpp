/*
 * Runs ChoosePrinter against scripted keys and clicks and checks which port file gets the shown
 * line and what the screen holds afterwards. Input is queued before the call, because the dialog
 * takes its answer from what is already waiting. One test queues nothing, so the dialog stops
 * while still open and its box can be examined.
 */
#include <gtest/gtest.h>

#include "printing_fixture.h"

namespace lister {
namespace {

using zmt_test::NumberedLines;

using console::key::kEnter;
using console::key::kEscape;

// The device dialog: keys and clicks that choose a port, and those that choose none.
struct DeviceCase {
  const char* name;
  std::vector<int> keys;  // pressed in order
  int click_column;       // a left click on row 13 before the keys; 0 for none
  int port;               // the port printed to; 0 for none
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class DeviceDialogTest : public PrintingTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceDialogTest, ChoosesThePortOrNothingAndRestoresThePage) {
  const DeviceCase& c = GetParam();
  Show("Erste Zeile\r\n");
  if (c.click_column != 0) terminal.Click(13, c.click_column);
  for (int key : c.keys) terminal.PressKey(key);
  ChoosePrinter();
  // Reads all three ports, so a line sent to the wrong one fails too; with port 0 each must be
  // empty.
  for (int port = 1; port <= 3; ++port) {
    EXPECT_EQ(Printed(port), port == c.port ? "Erste Zeile\r\n" : "") << "LPT" << port;
  }
  EXPECT_EQ(Text(4, 1, 11), "Erste Zeile");
  EXPECT_EQ(Text(25, 2, 5), "[ESC]");
  EXPECT_EQ(Text(25, 9, 7), "[D]ruck");
  EXPECT_FALSE(terminal.CursorVisible());
}

// The labels start at column 10, which puts [ESC] at 23 to 27, LPT[1] at 32 to 37, LPT[2] at 42 to
// 47 and LPT[3] at 52 to 57. Clicks at 23, 32, 47 and 52 test label edges; 38 is the first blank
// after LPT[1].
INSTANTIATE_TEST_SUITE_P(
    Printing, DeviceDialogTest,
    ::testing::Values(DeviceCase{"EnterIsLpt1", {kEnter}, 0, 1}, DeviceCase{"KeyOne", {'1'}, 0, 1},
                      DeviceCase{"KeyTwo", {'x', '4', '0', ' ', '2'}, 0, 2},
                      DeviceCase{"KeyThree", {'3'}, 0, 3}, DeviceCase{"ClickLpt1", {}, 32, 1},
                      DeviceCase{"ClickLpt2", {}, 47, 2}, DeviceCase{"ClickLpt3", {}, 52, 3},
                      DeviceCase{"ClickBetweenLabelsThenEscape", {kEscape}, 38, 0},
                      DeviceCase{"ClickOnOptionenThenEscape", {kEscape}, 12, 0},
                      DeviceCase{"Escape", {kEscape}, 0, 0},
                      DeviceCase{"ClickOnEscape", {}, 23, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrintingTest, DeviceDialogAsksWithTheCursorOnTheFirstPort) {
  Show(NumberedLines(3));
  EXPECT_THROW(ChoosePrinter(), console::InputExhausted);
  EXPECT_EQ(Text(11, 10, 35), dos::Cp437("Bitte wählen Sie das Ausgabegerät !"));
  EXPECT_EQ(Text(13, 10, 48), "Optionen:    [ESC]    LPT[1]    LPT[2]    LPT[3]");
  EXPECT_EQ(terminal.CursorRow(), 13);
  // Column 36 is the digit in LPT[1].
  EXPECT_EQ(terminal.CursorColumn(), 36);
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.MouseVisibility(), 0);
  EXPECT_EQ(Printed(1), "");
}

}  // namespace
}  // namespace lister
