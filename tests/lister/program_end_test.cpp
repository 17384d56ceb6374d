/*
 * Checks how the global error handler answers a failing service: the message box it draws, the
 * keys and clicks it accepts, and whether the program ends or the service runs again.
 * FailingService raises the failure inside dos::Service while the handler is installed, and the
 * handler then reads its answer from the scripted terminal. A test must therefore queue its input
 * before calling Run. Once the script is used up, the screen stays as the handler left it and can
 * be inspected.
 */
#include "lister/program_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "dos/codepage437.h"
#include "dos/failure.h"
#include "lister/state.h"
#include "lister_run.h"

namespace {

using dos::operator""_cp437;

using lister_test::ListerRun;
using lister_test::Outcome;
using lister_test::Row;

// A service that fails with `number` its first `failures` times, under the global handler.
struct FailingService {
  int number;
  int failures = 1;
  // Counts attempts, the successful one included, so one failure followed by one retry leaves 2
  // here.
  int runs = 0;

  // ScriptUsedUp comes back both when the box still waits for input and when the service finally
  // succeeds. Tests tell the two apart by `runs` or by the screen.
  Outcome Run(ListerRun& run) {
    const dos::ScopedFailureHandler handler(lister::GlobalErrorHandler);
    try {
      dos::Service([this] {
        // The old count is compared: with failures = 2, attempts 0 and 1 fail, the third passes,
        // and runs ends at 3.
        if (runs++ < failures) dos::Fail(number);
      });
    } catch (const console::InputExhausted&) {
      return Outcome::ScriptUsedUp;
    } catch (const dos::ProgramEnd& end) {
      run.exit_code = end.exit_code;
      return Outcome::ProgramEnded;
    }
    return Outcome::ScriptUsedUp;
  }
};

struct MessageCase {
  int number;
  std::string message;  // UTF-8
  bool retry;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << "error " << c.number; }

class ErrorTable : public ::testing::TestWithParam<MessageCase> {};

// No input is queued, so the handler stops while waiting at the box and the untouched box can be
// examined.
TEST_P(ErrorTable, ShowsTheMessageOverAFreshFrame) {
  const MessageCase& c = GetParam();
  ListerRun run;
  lister::FileName = "C:\\TEXTE\\BRIEF.TXT";
  console::MoveCursor(6, 1);
  // Row 6 lies outside the box, so this text can vanish only if the whole page is redrawn.
  console::WriteText("alter Inhalt"_cp437);
  FailingService service{c.number};
  ASSERT_EQ(service.Run(run), Outcome::ScriptUsedUp);
  EXPECT_EQ(run.terminal.Bells(), 1);
  EXPECT_EQ(run.terminal.RowText(6), Row(""));
  // The title right-aligns the name to column 79: 18 characters from column 62 end there.
  EXPECT_EQ(run.terminal.Text(1, 62, 18), "C:\\TEXTE\\BRIEF.TXT");
  EXPECT_EQ(run.terminal.Text(25, 1, 21), "  PC-ZEITOMAT 1.00   ");
  EXPECT_EQ(run.terminal.Text(10, 8, 1), "\xda");
  EXPECT_EQ(run.terminal.Text(11, 9, 62), Row(" " + dos::Cp437(c.message)).substr(0, 62));
  // From column 10 this puts [ESC] in columns 23 to 27 and [W]iederholen in columns 32 to 44; the
  // click tests below rely on these positions.
  EXPECT_EQ(run.terminal.Text(13, 10, 35), c.retry ? "Optionen:    [ESC]    [W]iederholen"
                                                   : Row("Optionen:    [ESC]").substr(0, 35));
  EXPECT_EQ(run.terminal.Foreground(11, 10), 0);  // monochrome: the alert colour is black
  EXPECT_EQ(run.terminal.Background(11, 10), 7);
  if (c.retry) {
    EXPECT_EQ(run.terminal.CursorRow(), 13);
    // Column 33 is the W inside the brackets.
    EXPECT_EQ(run.terminal.CursorColumn(), 33);
    EXPECT_TRUE(run.terminal.CursorVisible());
  }
  EXPECT_EQ(service.runs, 1);
}

TEST_P(ErrorTable, EscEndsTheProgramWithExitCodeZero) {
  ListerRun run;
  run.terminal.Type("xWw\r");  // no retry where none is offered
  run.terminal.PressKey(console::key::kEscape);
  FailingService service{GetParam().number};
  // W, w and Enter can each start another run, so up to four runs must fail before Esc is read.
  // With the default single failure, the first W would let the service succeed and the program
  // would not end.
  if (GetParam().retry) service.failures = 5;
  ASSERT_EQ(service.Run(run), Outcome::ProgramEnded);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.terminal.RowText(11), Row(""));
  EXPECT_EQ(run.terminal.Attribute(11, 10), 0x07);
}

// Numbers without a message of their own, here 5, 57 and 6, get the general text that contains the
// number.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorTable,
    ::testing::Values(MessageCase{52, "Ungültiger Dateiname oder Datei nicht gefunden !", false},
                      MessageCase{53, "Ungültiger Dateiname oder Datei nicht gefunden !", false},
                      MessageCase{64, "Ungültiger Dateiname oder Datei nicht gefunden !", false},
                      MessageCase{62, "0-Byte-Datei; Programm abgebrochen !", false},
                      MessageCase{255, "Datei umfaßt mehr als 32767 Zeilen; Programm abgebrochen !",
                                  false},
                      MessageCase{68, "Zugriff auf Datenträger/Pfad verweigert !", true},
                      MessageCase{70, "Zugriff auf Datenträger/Pfad verweigert !", true},
                      MessageCase{71, "Zugriff auf Datenträger/Pfad verweigert !", true},
                      MessageCase{75, "Zugriff auf Datenträger/Pfad verweigert !", true},
                      MessageCase{76, "Zugriff auf Datenträger/Pfad verweigert !", true},
                      MessageCase{5, "Der globale Fehler 5 ist aufgetreten.", false},
                      MessageCase{57, "Der globale Fehler 57 ist aufgetreten.", false},
                      MessageCase{6, "Der globale Fehler 6 ist aufgetreten.", false}),
    [](const auto& test) { return std::to_string(test.param.number); });

TEST(GlobalErrorHandler, RetryRunsTheOperationAgainAndBringsTheButtonRowBack) {
  using Script = std::function<void(console::VirtualTerminal&)>;
  // The two clicks hit the first and last column of [W]iederholen.
  const std::vector<Script> retries{
      [](auto& t) { t.PressKey('W'); },
      [](auto& t) { t.PressKey('w'); },
      [](auto& t) { t.PressKey(console::key::kEnter); },
      [](auto& t) { t.Click(13, 32); },
      [](auto& t) { t.Click(13, 44); },
  };
  for (std::size_t i = 0; i < retries.size(); ++i) {
    ListerRun run;
    retries[i](run.terminal);
    FailingService service{71};
    ASSERT_EQ(service.Run(run), Outcome::ScriptUsedUp) << i;
    EXPECT_EQ(service.runs, 2) << i;
    // While the box is open, row 25 shows the banner, so this text proves that the button row was
    // redrawn.
    EXPECT_EQ(run.terminal.Text(25, 1, 7), " [ESC] ") << i;
    EXPECT_FALSE(run.terminal.CursorVisible());
    // The box stays until the program draws over it.
    EXPECT_EQ(run.terminal.Text(13, 10, 18), "Optionen:    [ESC]");
  }
}

TEST(GlobalErrorHandler, FailingAgainShowsTheBoxAfresh) {
  ListerRun run;
  run.terminal.Type("WW");
  FailingService service{76, 2};
  ASSERT_EQ(service.Run(run), Outcome::ScriptUsedUp);
  EXPECT_EQ(service.runs, 3);
  EXPECT_EQ(run.terminal.Bells(), 2);
}

TEST(GlobalErrorHandler, ClickOnEscEndsClicksElsewhereDoNothing) {
  // First and last column of [ESC].
  for (const int column : {23, 27}) {
    ListerRun run;
    run.terminal.PressKey(0);
    run.terminal.MousePress(0, 13, column);
    FailingService service{75};
    EXPECT_EQ(service.Run(run), Outcome::ProgramEnded) << column;
  }
  {
    ListerRun run;
    // These points lie one row or one column outside the two options; the last one is where the
    // button row has its own [ESC], which does not count while the box is open.
    for (const auto& [row, column] : std::vector<std::pair<int, int>>{
             {12, 33}, {14, 33}, {12, 25}, {14, 25}, {13, 22}, {13, 28}, {13, 45}, {25, 3}}) {
      run.terminal.Click(row, column);
    }
    FailingService retry{75};
    EXPECT_EQ(retry.Run(run), Outcome::ScriptUsedUp);
    EXPECT_EQ(retry.runs, 1);
  }
  // Without a retry, the [W]iederholen columns give nothing.
  ListerRun run;
  run.terminal.Click(13, 33);
  FailingService no_retry{62};
  EXPECT_EQ(no_retry.Run(run), Outcome::ScriptUsedUp);
  EXPECT_EQ(no_retry.runs, 1);
}

TEST(GlobalErrorHandler, AlertIsRedInTheColourScheme) {
  ListerRun run;
  lister::ConfigValue5 = 1;
  lister::ConfigValue7 = -1;
  FailingService service{53};
  // The outcome is ignored because only the colours left on the screen matter.
  service.Run(run);
  EXPECT_EQ(run.terminal.Foreground(11, 10), 4);
  EXPECT_EQ(run.terminal.Background(11, 10), 7);
  // Only the message is red; the options line stays black on the same background.
  EXPECT_EQ(run.terminal.Foreground(13, 10), 0);
  EXPECT_EQ(run.terminal.Background(25, 1), 3);
  EXPECT_EQ(run.terminal.Background(5, 1), 1);
}

}  // namespace
