#include <gtest/gtest.h>

#include "printing_fixture.h"

namespace lister {
namespace {

using zmt_test::HostCall;
using zmt_test::NumberedLines;

using console::key::kEnter;
using console::key::kEscape;

// Out of paper, off line, a write that fails: the retry sends the failed line again, whole,
// and the print goes on to the end. Every way to ask for it counts.
struct RetryCase {
  const char* name;
  HostCall call;
  int number;
  int retry_key;  // 0: a click on [W]iederholen
  int click_column;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class PrinterRetryTest : public PrintingTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(PrinterRetryTest, ResendsTheFailedLineAndGoesOn) {
  const RetryCase& c = GetParam();
  Show(NumberedLines(3));
  host.FailAt(c.call, c.number, 2);
  terminal.PressKey('x');
  if (c.retry_key != 0) {
    terminal.PressKey(c.retry_key);
  } else {
    terminal.PressKey('q');  // the message box's first poll; the click comes with its second
    terminal.MousePress(0, 13, c.click_column);
    terminal.MouseRelease(0, 13, c.click_column);
  }
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(Text(11, 10, 38), "Die geladene Datei wird ausgedruckt...");
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrinterRetryTest,
    ::testing::Values(RetryCase{"OutOfPaperW", HostCall::PrinterStatus, 27, 'W', 0},
                      RetryCase{"OffLineLowerW", HostCall::PrinterStatus, 25, 'w', 0},
                      RetryCase{"WriteFaultEnter", HostCall::Write, 25, kEnter, 0},
                      RetryCase{"DeviceFailureClickW", HostCall::Write, 57, 0, 32},
                      RetryCase{"OutOfPaperClickEnd", HostCall::PrinterStatus, 27, 0, 44}),
    [](const auto& test) { return std::string(test.param.name); });

// The progress is written where the screen is shown, at every poll here: never over the
// failure box that took its place, and again only once a line is printed after a retry.
TEST_F(PrintingTest, ProgressIsShownOnlyWhileItsBoxStands) {
  Show(NumberedLines(3));
  host.FailAt(HostCall::Write, 25, 2);
  terminal.PressKey('x');  // line 1's poll
  terminal.PressKey('q');  // the failure box's first poll
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 37), "Drucker (LPT1) nicht betriebsbereit !");
  EXPECT_NE(Text(11, 60, 11), "00002:00003");
  EXPECT_EQ(Printed(1), NumberedLines(1));
}

TEST_F(PrintingTest, RetriesAsOftenAsTheUserAsks) {
  Show(NumberedLines(3));
  host.FailAt(HostCall::PrinterStatus, 27, 1, 3);
  terminal.Type("WxwW");  // the x in between is ignored by the message box
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
  EXPECT_EQ(terminal.Bells(), 3);
}

}  // namespace
}  // namespace lister
