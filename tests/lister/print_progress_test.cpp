/*
 * Checks the progress box shown during a print and how ESC or a click on it stops the print. Input
 * is queued before PrintFile runs, and the fixture's Printed and Text then give the printed bytes
 * and the screen.
 */
#include <gtest/gtest.h>

#include "printing_fixture.h"

namespace lister {
namespace {

using zmt_test::NumberedLines;

using console::key::kEscape;

TEST(PrintProgressTextTest, FiveDigitsEach) {
  EXPECT_EQ(PrintProgressText(1, 250), "00001:00250");
  EXPECT_EQ(PrintProgressText(250, 250), "00250:00250");
  EXPECT_EQ(PrintProgressText(32766, 32766), "32766:32766");
}

TEST_F(PrintingTest, ProgressBoxShowsTheLineAboutToBePrinted) {
  Show(NumberedLines(3));
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 38), "Die geladene Datei wird ausgedruckt...");
  EXPECT_EQ(Text(13, 10, 18), "Optionen:    [ESC]");
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
  EXPECT_EQ(terminal.Foreground(11, 60), 0);
  EXPECT_EQ(terminal.Background(11, 60), 7);
}

// Keys other than ESC are discarded; ESC is seen after the line being printed, and the next
// print starts again with line 1.
TEST_F(PrintingTest, EscapeStopsAfterTheCurrentLineAndTheNextPrintStartsAtLineOne) {
  Show(NumberedLines(50));
  terminal.Type("xxxxxxxxx");
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(10));
  EXPECT_EQ(Text(11, 60, 11), "00010:00050");
  PrintFile("LPT1:");
  // The second print adds its 50 lines behind the first ten.
  EXPECT_EQ(Printed(1), NumberedLines(10) + NumberedLines(50));
}

TEST_F(PrintingTest, ClickOnEscapeStopsThePrint) {
  Show(NumberedLines(50));
  terminal.Type("xxx");
  // Column 27 is the closing bracket of [ESC], which starts in column 23.
  terminal.MousePress(0, 13, 27);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
}

}  // namespace
}  // namespace lister
