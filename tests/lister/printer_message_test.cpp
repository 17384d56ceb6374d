#include <gtest/gtest.h>

#include "printing_fixture.h"

namespace lister {
namespace {

using zmt_test::HostCall;
using zmt_test::NumberedLines;

using console::key::kEnter;
using console::key::kEscape;

// The message of every failure, with the port's name where it has one; retry only for a
// printer that is there. The failure comes at line 2, after line 1 has gone out.
struct MessageCase {
  int number;
  const char* message;
  bool retry;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.number; }

class PrinterMessageTest : public PrintingTest,
                           public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PrinterMessageTest, ShownInTheAlertColourAndEscapeAbandons) {
  const MessageCase& c = GetParam();
  Show(NumberedLines(3));
  host.FailAt(HostCall::PrinterStatus, c.number, 2);
  terminal.PressKey('x');  // polled after line 1
  terminal.PressKey(kEscape);
  PrintFile("LPT2:");
  const std::string message(c.message);
  EXPECT_EQ(Text(11, 10, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_EQ(terminal.Foreground(11, 10), Scheme().alert);
  EXPECT_EQ(terminal.Background(11, 10), 7);
  EXPECT_EQ(Text(13, 10, 36), c.retry ? "Optionen:    [ESC]    [W]iederholen "
                                      : "Optionen:    [ESC]                  ");
  EXPECT_EQ(terminal.Foreground(13, 10), 0);
  EXPECT_EQ(terminal.Bells(), 1);
  if (c.retry) {
    EXPECT_EQ(terminal.CursorRow(), 13);
    EXPECT_EQ(terminal.CursorColumn(), 33);
    EXPECT_TRUE(terminal.CursorVisible());
  }
  EXPECT_EQ(Printed(2), NumberedLines(1));
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrinterMessageTest,
    ::testing::Values(MessageCase{25, "Drucker (LPT2) nicht betriebsbereit !", true},
                      MessageCase{27, "Druckerfehlfunktion oder fehlendes Papier !", true},
                      MessageCase{57, "Druckerfehlfunktion oder fehlendes Papier !", true},
                      MessageCase{68, "Schnittstelle LPT2 nicht vorhanden !", false},
                      MessageCase{24, "Der Druckerfehler 24 ist aufgetreten.", false},
                      MessageCase{70, "Der Druckerfehler 70 ist aufgetreten.", false}),
    [](const auto& test) { return std::to_string(test.param.number); });

// Only ESC leaves a message without retry: W, Enter and a click on where [W]iederholen would be
// do nothing.
TEST_F(PrintingTest, PortThatIsNotInstalledOffersOnlyEscape) {
  if (std::filesystem::exists("/dev/lp1")) GTEST_SKIP() << "this machine has a second port";
  Show(NumberedLines(3));
  SetPort(2, std::nullopt);
  const std::int16_t free_number = dos::NextFreeFileNumber();
  terminal.Type("Ww");
  terminal.PressKey(kEnter);
  terminal.MousePress(0, 13, 33);
  terminal.MouseRelease(0, 13, 33);
  terminal.PressKey(kEscape);
  PrintFile("LPT2:");
  EXPECT_EQ(Text(11, 10, 36), "Schnittstelle LPT2 nicht vorhanden !");
  EXPECT_EQ(terminal.KeysWaiting(), 0);
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
  EXPECT_FALSE(std::filesystem::exists(dir.Path(PortFile(2))));
}

TEST_F(PrintingTest, ClickOnEscapeInTheMessageAbandons) {
  Show(NumberedLines(3));
  host.FailAt(HostCall::Write, 25, 1);
  terminal.Click(13, 23);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), "");
  EXPECT_EQ(Text(11, 10, 14), "Drucker (LPT1)");
}

// A failure of the shown file's read is the printer handler's too: shown with its number, only
// ESC; afterwards failures go to the handler that was there before.
TEST_F(PrintingTest, ReadFailureIsShownAndTheHandlerBeforeComesBack) {
  Show(NumberedLines(3));
  std::vector<int> outer;
  dos::ScopedFailureHandler before([&outer](int number) {
    outer.push_back(number);
    dos::Abandon(number);
  });
  host.FailAt(HostCall::Read, 71);
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 37), "Der Druckerfehler 71 ist aufgetreten.");
  EXPECT_TRUE(outer.empty());
  dos::Procedure([] { dos::ReadLine(0); });
  EXPECT_EQ(outer, std::vector<int>{52});
}

// After an abandoned print the user has seen its failure: a failing close is not shown again.
TEST_F(PrintingTest, CloseAfterAnAbandonedPrintFailsQuietly) {
  Show(NumberedLines(3));
  const std::int16_t free_number = dos::NextFreeFileNumber();
  host.FailAt(HostCall::Write, 25, 1);
  host.FailAt(HostCall::Close, 25, 1);
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(host.Calls(HostCall::Close), 1);
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
}

}  // namespace
}  // namespace lister
