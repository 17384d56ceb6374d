// The lister in a real terminal: its screen, moving by keys and clicks, the colour schemes
// and the way out.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dos/codepage437.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// Compares the lister's screen with rows computed from the sample file, then moves through the
// text by key and mouse and leaves the program. The same sample bytes are written to the temporary
// directory and read again by SampleRow, so expected and shown text share one source. Start
// returns once the button row is visible. From there most tests send input, wait for the line and
// column indicator to reach its new value, and only then read other rows, because the screen
// changes some time after the input is sent.
std::string SampleBytes() {
  std::ifstream in(std::string(ZMT_SOURCE_DIR) + "/samples/BEISPIEL.TXT", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Line n of the sample as the screen shows it from a column: UTF-8, 80 columns.
std::string SampleRow(int n, int column_offset = 1) {
  const std::string bytes = SampleBytes();
  std::size_t start = 0;
  for (int line = 1; line < n; ++line) start = bytes.find("\r\n", start) + 2;
  std::string line = bytes.substr(start, bytes.find("\r\n", start) - start);
  const auto skipped = static_cast<std::size_t>(column_offset - 1);
  // Column 17 skips 16 characters. A line that ends before the offset becomes an empty row instead
  // of making substr throw.
  line = line.size() > skipped ? line.substr(skipped) : "";
  // Pad and cut while one byte is still one column; after the conversion to UTF-8 a character may
  // take several bytes and the size would no longer be the width.
  line.resize(80, ' ');
  return dos::Utf8(line);
}

class ListerScreen : public ::testing::Test {
 protected:
  ListerScreen() { dir_.Write("beispiel.txt", SampleBytes()); }

  TmuxSession& Start(std::string term = "tmux-256color") {
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}};
    options.term = term;
    // emplace destroys the previous session first, so a test may call Start again for another
    // terminal type, but a reference from the earlier call must not be used afterwards.
    session_.emplace(std::string(ZMT_LIST_BINARY) + " beispiel.txt", options);
    // EXPECT rather than ASSERT, because a function that returns a value cannot contain ASSERT.
    EXPECT_TRUE(session_->WaitFor("[ENDE]"));
    return *session_;
  }

  bool WaitForIndicator(std::string_view indicator) const {
    // The 70 blanks pin the indicator to column 71, so the same digits elsewhere on the screen do
    // not match.
    return session_->WaitFor(std::string(70, ' ') + std::string(indicator));
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_F(ListerScreen, StartShowsTitleFirstPageIndicatorAndButtonRow) {
  for (const char* term : {"tmux-256color", "xterm-256color"}) {
    TmuxSession& session = Start(term);
    const std::vector<std::string> rows = session.Rows();
    ASSERT_EQ(rows.size(), 25u);
    // The left part ends with the bar in column 33; 34 blanks and the 12 characters of the name
    // then reach column 79, leaving one blank at the edge.
    EXPECT_EQ(rows[0],
              " PC-ZEITOMAT 1.00 ∙ Dateilister │" + std::string(34, ' ') + "BEISPIEL.TXT ");
    EXPECT_EQ(rows[1], std::string(70, ' ') + "00001:001 ");
    EXPECT_EQ(rows[2], std::string(80, ' '));
    for (int r = 0; r < 20; ++r)
      EXPECT_EQ(rows[static_cast<std::size_t>(3 + r)], SampleRow(r + 1)) << "row " << r + 4;
    EXPECT_EQ(rows[23], std::string(80, ' '));
    EXPECT_EQ(rows[24],
              " [ESC]  [D]ruck  [S]uche [W]eiter  [←] [→]  [↑] [↓] [BLD↑] [BLD↓] [POS1] [ENDE] ");
    EXPECT_FALSE(session.CursorVisible());
    EXPECT_EQ(session.Format("#{alternate_on}"), "1");
  }
}

// Characters of the name that are not written (code page 437 puts them among the control codes)
// take no column: the bar stays whole, the name ending in column 79.
TEST_F(ListerScreen, TitleBarIsWholeWithUnwrittenCharactersInTheName) {
  const std::string name = "§¶☺15.txt";
  dir_.Write(name, "Zeile\r\n");
  for (const char* term : {"tmux-256color", "xterm-256color"}) {
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}};
    options.term = term;
    // The quotes keep the shell from interpreting the name. Start is not used, as it opens the
    // sample.
    session_.emplace(std::string(ZMT_LIST_BINARY) + " '" + name + "'", options);
    ASSERT_TRUE(session_->WaitFor("[ENDE]")) << session_->Screen();
    EXPECT_EQ(session_->Row(1),
              " PC-ZEITOMAT 1.00 ∙ Dateilister │" + std::string(40, ' ') + "15.TXT ");
    const auto looks = session_->Looks();
    for (std::size_t column = 1; column <= 80; ++column) {
      // The look is checked in all 80 columns, since a hole in the bar's colour would not show in
      // the text comparison.
      ASSERT_EQ(looks[0][column - 1], (CellLook{0, 7, false})) << term << " column " << column;
    }
  }
}

TEST_F(ListerScreen, KeysMoveTheWindow) {
  TmuxSession& session = Start();
  session.SendKeys({"Down"});
  ASSERT_TRUE(WaitForIndicator("00002:001"));
  EXPECT_EQ(session.Row(4), SampleRow(2));
  // A page is 20 lines: from 2 to 22 here, and from 56 back to 36 below.
  session.SendKeys({"NPage"});
  ASSERT_TRUE(WaitForIndicator("00022:001"));
  EXPECT_EQ(session.Row(4), SampleRow(22));
  session.SendKeys({"End"});
  ASSERT_TRUE(WaitForIndicator("00056:001"));
  EXPECT_EQ(session.Row(4), SampleRow(56));
  // End puts the last line, 56, at the top of the page, so the row below it is blank.
  EXPECT_EQ(session.Row(5), std::string(80, ' '));
  session.SendKeys({"PPage"});
  ASSERT_TRUE(WaitForIndicator("00036:001"));
  session.SendKeys({"Up"});
  ASSERT_TRUE(WaitForIndicator("00035:001"));
  session.SendKeys({"Home"});
  ASSERT_TRUE(WaitForIndicator("00001:001"));
  session.SendKeys({"Tab"});
  ASSERT_TRUE(WaitForIndicator("00056:001"));
  session.SendKeys({"BTab"});
  ASSERT_TRUE(WaitForIndicator("00001:001"));
  // Each step sideways is 8 columns: 1, 9, 17.
  session.SendKeys({"Right", "Right"});
  ASSERT_TRUE(WaitForIndicator("00001:017"));
  EXPECT_EQ(session.Row(4), SampleRow(1, 17));
  session.SendKeys({"Left"});
  ASSERT_TRUE(WaitForIndicator("00001:009"));
}

TEST_F(ListerScreen, ClicksOnTheButtonRowMoveTheWindow) {
  TmuxSession& session = Start();
  const auto click = [&](int column) {
    session.SendMouse(0, true, 25, column);
    session.SendMouse(0, false, 25, column);
  };
  click(76);  // [ENDE]
  ASSERT_TRUE(WaitForIndicator("00056:001"));
  click(46);  // [↑]
  ASSERT_TRUE(WaitForIndicator("00055:001"));
  click(54);  // [BLD↑]
  ASSERT_TRUE(WaitForIndicator("00035:001"));
  click(69);  // [POS1]
  ASSERT_TRUE(WaitForIndicator("00001:001"));
  click(41);  // [→]
  ASSERT_TRUE(WaitForIndicator("00001:009"));
  click(37);  // [←]
  ASSERT_TRUE(WaitForIndicator("00001:001"));
  // [→] ends in column 42 and [↑] begins in 45. Had this click scrolled right, the indicator after
  // the next one would read 00002:009 and the wait would fail.
  click(43);  // between two labels: nothing
  click(50);  // [↓]
  ASSERT_TRUE(WaitForIndicator("00002:001"));
  EXPECT_EQ(session.Row(4), SampleRow(2));
}

TEST_F(ListerScreen, HeldPageDownButtonPagesToTheEnd) {
  TmuxSession& session = Start();
  session.SendMouse(0, true, 25, 62);
  ASSERT_TRUE(WaitForIndicator("00056:001"));
  session.SendMouse(0, false, 25, 62);
}

// A click as a hand makes it, the button down for a tenth of a second, acts once; a button
// held longer repeats.
TEST_F(ListerScreen, AClickActsOnceAndAHeldButtonRepeats) {
  TmuxSession& session = Start();
  session.SendMouse(0, true, 25, 50);  // [↓]
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  session.SendMouse(0, false, 25, 50);
  ASSERT_TRUE(WaitForIndicator("00002:001"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(WaitForIndicator("00002:001"));

  session.SendMouse(0, true, 25, 50);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  session.SendMouse(0, false, 25, 50);
  // Lets the last repeat reach the screen before the row is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The 70 leading blanks are one byte each, so byte offset 70 is column 71, where the five digits
  // of the line number start.
  const int top_line = std::stoi(session.Row(2).substr(70, 5));
  EXPECT_GT(top_line, 5) << session.Row(2);
}

// tmux reports a colour only where it changes, so the whole screen is searched.
TEST_F(ListerScreen, ColourSchemeFromTheConfiguration) {
  // Must be written before Start so that the program finds it. The fifth line picks the scheme: it
  // is the only one that differs from the monochrome test, 1 here and 3 there.
  dir_.Write("ZEITOMAT.CFG", "a\r\nb\r\nc\r\nd\r\n1\r\nf\r\n-1\r\n");
  TmuxSession& session = Start();
  const std::string screen = session.CaptureEscapes();
  // White on blue; the button row below is black on cyan.
  EXPECT_NE(screen.find("\x1b[37m\x1b[44m"), std::string::npos) << screen;  // the page
  EXPECT_NE(screen.find("\x1b[30m\x1b[46m"), std::string::npos) << screen;  // the button row
}

TEST_F(ListerScreen, MonochromeSchemeFromTheConfiguration) {
  dir_.Write("ZEITOMAT.CFG", "a\r\nb\r\nc\r\nd\r\n3\r\nf\r\n-1\r\n");
  TmuxSession& session = Start();
  const std::string screen = session.CaptureEscapes();
  // Neither a blue nor a cyan background may be left anywhere on the screen.
  EXPECT_EQ(screen.find("44m"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("46m"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\x1b[37m\x1b[40m"), std::string::npos) << screen;
  const std::string buttons = session.EscapedRows().at(24);
  EXPECT_NE(buttons.find("\x1b[30m\x1b[47m"), std::string::npos) << buttons;
}

TEST_F(ListerScreen, EscThenJEndsWithExitCodeZeroAndACleanTerminal) {
  TmuxSession& session = Start();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("Optionen:    [J]a    [N]ein"));
  EXPECT_NE(session.Row(11).find("Wollen Sie die Ausführung des Dateilisters beenden ?"),
            std::string::npos);
  // While the question is open, the program's name stands in row 25 in place of the buttons, which
  // return after the answer.
  EXPECT_NE(session.Row(25).find("PC-ZEITOMAT 1.00"), std::string::npos);
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(session.CursorRow(), 13);
  // Column 24 is the J of [J]a, the same cell that ClickOnJaEnds presses.
  EXPECT_EQ(session.CursorColumn(), 24);
  session.SendKeys({"n"});
  ASSERT_TRUE(session.WaitForGone("Optionen:"));
  EXPECT_NE(session.Row(25).find("[ENDE]"), std::string::npos);
  EXPECT_FALSE(session.CursorVisible());
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("[J]a"));
  session.SendKeys({"J"});
  EXPECT_EQ(session.WaitForExit(), 0);
  // Leaving must undo what the program switched on: the alternate screen, mouse reports and the
  // hidden cursor.
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_EQ(session.Format("#{mouse_any_flag}"), "0");
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_FALSE(session.WaitFor("PC-ZEITOMAT", 100));  // the shell's own screen is back
}

// Most terminals open at 80 x 24: the notice there names the keys that end the lister, and
// typed blind they do.
TEST_F(ListerScreen, TheSizeNoticeOfAnEightyByTwentyFourTerminalNamesTheWayOut) {
  TmuxOptions options;
  options.directory = dir_.path().string();
  options.height = 24;
  // A session of its own, because Start waits for the button row, which does not appear while the
  // notice is up.
  TmuxSession session(std::string(ZMT_LIST_BINARY) + " beispiel.txt", options);
  ASSERT_TRUE(session.WaitFor("Das Fenster ist zu klein.")) << session.Screen();
  EXPECT_TRUE(session.Row(2).starts_with("Bitte auf mindestens 80 x 25 Zeichen vergrößern."))
      << session.Screen();
  EXPECT_TRUE(session.Row(3).starts_with("Beenden ohne Sicht: ESC, dann J.")) << session.Screen();
  session.SendKeys({"Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a lone ESC, not Alt+J
  session.SendKeys({"J"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST_F(ListerScreen, ClickOnJaEnds) {
  TmuxSession& session = Start();
  // The label [ESC] covers columns 2 to 6 of the button row, and a click on it opens the same
  // question as the key.
  session.SendMouse(0, true, 25, 3);  // [ESC]
  session.SendMouse(0, false, 25, 3);
  ASSERT_TRUE(session.WaitFor("[J]a"));
  session.SendMouse(0, true, 13, 24);
  session.SendMouse(0, false, 13, 24);
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace zmt_test
