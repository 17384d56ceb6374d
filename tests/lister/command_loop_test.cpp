/*
 * Drives the lister with scripted keys and mouse events on a virtual terminal and checks where the
 * window ends up and what the screen shows. A test usually queues its script in run.terminal
 * first, because RunOn runs the program and comes back only when the input is exhausted or the
 * program ends. The position is then read from the globals lister::TopLine and
 * lister::ColumnOffset, which keep their values after the run. Tests that need the state between
 * two keys call lister::DispatchKey after RunOn and so work on the file that run left loaded.
 */
#include "lister/command_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/key_codes.h"
#include "dos/codepage437.h"
#include "lister/page_view.h"
#include "lister/screen_frame.h"
#include "lister/state.h"
#include "lister_run.h"

namespace {

using dos::operator""_cp437;

using lister_test::ListerRun;
using lister_test::NumberedLine;
using lister_test::NumberedLines;
using lister_test::Outcome;
using lister_test::Row;

using namespace console::key;

struct MoveCase {
  const char* name;
  int lines;
  std::vector<int> keys;
  int top_line;
  int column_offset;
};

// googletest uses this to print the parameter in its messages. It is found through the argument's
// type, so it has to stay in the namespace of MoveCase.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class KeyTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(KeyTable, MovesTheWindowWithinItsBounds) {
  const MoveCase& c = GetParam();
  ListerRun run;
  for (const int key : c.keys) run.terminal.PressKey(key);
  // A quit would give ProgramEnded, so this also proves that none of the keys in the table ends
  // the lister.
  ASSERT_EQ(run.RunOn(NumberedLines(c.lines)), Outcome::ScriptUsedUp);
  EXPECT_EQ(lister::TopLine, c.top_line);
  EXPECT_EQ(lister::ColumnOffset, c.column_offset);
  // The indicator on row 2 is compared with the expected position, not with the globals, so a move
  // that forgets to redraw it fails here.
  EXPECT_EQ(run.terminal.Text(2, 71, 9), lister::PositionIndicator(c.top_line, c.column_offset));
  const std::string line = NumberedLine(c.top_line);
  // Row 4 is the first row of the window. A numbered line has 11 characters, so at offset 9 its
  // last three are left, while at offset 17 the row is blank. The length check keeps substr from
  // throwing when the offset lies beyond the end of the line.
  EXPECT_EQ(run.terminal.RowText(4),
            Row(line.size() >= static_cast<std::size_t>(c.column_offset)
                    ? line.substr(static_cast<std::size_t>(c.column_offset - 1))
                    : ""));
}

// Tab moves by 100 lines: in TabAndShiftTab the top line goes 1, 101, 201, 101 and then 102 with
// kDown. The cases with 32766 lines check the upper bound close to the 16-bit limit: one more Tab
// from there would give 32866, which a signed 16-bit number cannot hold, so the bound has to be
// applied without an overflow. Right and left move by eight columns, as in 1, 9, 17, 9, 17.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTable,
    ::testing::Values(
        MoveCase{"OneLineFileNeverMoves",
                 1,
                 {kDown, kPageDown, kTab, kEnd, kUp, kPageUp, kShiftTab, kHome},
                 1,
                 1},
        MoveCase{"EndShowsTheLastLineAlone", 100, {kEnd}, 100, 1},
        MoveCase{"PageDownStopsAtTheLastLine",
                 100,
                 {kPageDown, kPageDown, kPageDown, kPageDown, kPageDown, kPageDown},
                 100,
                 1},
        MoveCase{"PageDownFromNinety",
                 100,
                 {kEnd, kPageUp, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
                  kDown, kPageDown},
                 100,
                 1},
        MoveCase{"UpOnLineOneStays", 100, {kUp}, 1, 1},
        MoveCase{"DownAndUp", 100, {kDown, kDown, kDown, kUp}, 3, 1},
        MoveCase{"PageUpStopsAtOne", 100, {kPageDown, kDown, kPageUp, kPageUp}, 1, 1},
        MoveCase{"TabAndShiftTab", 1000, {kTab, kTab, kShiftTab, kDown}, 102, 1},
        MoveCase{"ShiftTabStopsAtOne", 1000, {kDown, kShiftTab}, 1, 1},
        MoveCase{"HomeAfterEnd", 1000, {kEnd, kHome}, 1, 1},
        MoveCase{"TabNearTheLargestFileStopsAtItsEnd",
                 32766,
                 {kEnd, kShiftTab, kTab, kTab, kTab},
                 32766,
                 1},
        MoveCase{"PageDownNearTheLargestFile", 32766, {kEnd, kUp, kPageDown, kPageDown}, 32766, 1},
        MoveCase{"RightAndLeft", 10, {kRight, kRight, kLeft, kRight}, 1, 17},
        MoveCase{"LeftStopsAtOne", 10, {kRight, kLeft, kLeft}, 1, 1},
        MoveCase{"LettersAndOtherKeysDoNotMove", 100, {'x', 'j', 'n', kEnter, 0x84, kF1}, 1, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// Dispatches the keys one at a time after the run, so that the offset can be recorded after each
// step and not only at the end. Entry i holds the offset after i + 1 steps.
TEST(Sideways, RunsInStepsOfEightUpTo176AndBack) {
  ListerRun run;
  ASSERT_EQ(run.RunOn(NumberedLines(3)), Outcome::ScriptUsedUp);
  std::vector<int> rightwards;
  std::vector<int> leftwards;
  for (int i = 0; i < 23; ++i) {
    lister::DispatchKey(kRight);
    rightwards.push_back(lister::ColumnOffset);
  }
  for (int i = 0; i < 23; ++i) {
    lister::DispatchKey(kLeft);
    leftwards.push_back(lister::ColumnOffset);
  }
  EXPECT_EQ(rightwards[7], 65);  // eight steps
  EXPECT_EQ(rightwards[20], 169);
  // The step from 169 would lead to 177 and is cut to 176.
  EXPECT_EQ(rightwards[21], 176);  // 22 steps
  EXPECT_EQ(rightwards[22], 176);
  EXPECT_EQ(leftwards[0], 168);
  // The way back starts at 176 and not at 177, so it passes through multiples of eight: 176 - 21 *
  // 8 = 8. The next step would give 0 and is raised to 1.
  EXPECT_EQ(leftwards[20], 8);
  EXPECT_EQ(leftwards[21], 1);
  EXPECT_EQ(leftwards[22], 1);
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00001:001");
}

// Each label of the drawn row 25, brackets included, is the zone of the key it names.
TEST(ButtonRow, ZonesCoverTheLabels) {
  // No file is needed here: the row is drawn directly, and the labels are then read back from the
  // screen, so moving a label without its zone makes the test fail.
  ListerRun run;
  lister::DrawScreenPart(lister::ScreenPart::kButtonRow);
  const std::string row = run.terminal.RowText(25);
  // The arrows are code page 437 characters 27, 26, 24 and 25.
  const std::map<std::string, int> codes{
      {"[ESC]", kEscape},     {"[D]ruck", 'D'},         {"[S]uche", 'S'},  {"[W]eiter", 'W'},
      {"[\x1b]", kLeft},      {"[\x1a]", kRight},       {"[\x18]", kUp},   {"[\x19]", kDown},
      {"[BLD\x18]", kPageUp}, {"[BLD\x19]", kPageDown}, {"[POS1]", kHome}, {"[ENDE]", kEnd}};
  // Has 81 entries so that it can be indexed by the column, counted from 1; entry 0 is unused.
  // Columns outside a label keep 0, the code expected where there is no button.
  std::vector<int> expected(81, 0);  // by column
  std::set<std::string> labels;
  for (std::size_t start = row.find('['); start != std::string::npos;) {
    // A label ends before the next blank. For a label that touches the right edge find returns
    // npos, which min turns into the length of the row.
    const std::size_t end = std::min(row.find(' ', start), row.size());
    const std::string label = row.substr(start, end - start);
    ASSERT_TRUE(codes.contains(label)) << label;
    labels.insert(label);
    // start and end count from 0 and end is exclusive, so in columns counted from 1 the label
    // covers start + 1 to end. A label at index 1 with five characters has end 6 and covers
    // columns 2 to 6.
    for (std::size_t column = start + 1; column <= end; ++column)
      expected[column] = codes.at(label);
    start = row.find('[', end);
  }
  // The loop only proves that each label found is a known one; this proves that none of the known
  // labels is absent from the row.
  EXPECT_EQ(labels.size(), codes.size()) << row;
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(lister::ButtonKeyCode(column), expected[static_cast<std::size_t>(column)])
        << "column " << column;
  }
}

TEST(ButtonRow, ClickOnAButtonActsLikeItsKey) {
  ListerRun run;
  run.terminal.Click(25, 75);  // [ENDE]
  run.terminal.Click(25, 46);  // [↑]
  run.terminal.Click(25, 41);  // [→]
  run.terminal.Click(25, 43);  // between two labels
  run.terminal.Click(24, 75);  // not on the button row
  run.terminal.PressKey(0);
  run.terminal.MousePress(1, 25, 68);  // the right button
  run.terminal.MouseRelease(1, 25, 68);
  ASSERT_EQ(run.RunOn(NumberedLines(100)), Outcome::ScriptUsedUp);
  EXPECT_EQ(lister::TopLine, 99);
  EXPECT_EQ(lister::ColumnOffset, 9);
}

// One press without a release has to page through all 1000 lines, which the default of 1000 idle
// polls in ListerRun leaves enough passes for.
TEST(ButtonRow, HeldButtonRepeatsOnEveryPass) {
  ListerRun run;
  run.terminal.PressKey(0);
  run.terminal.MousePress(0, 25, 62);  // [BLD↓], never released
  ASSERT_EQ(run.RunOn(NumberedLines(1000)), Outcome::ScriptUsedUp);
  EXPECT_EQ(lister::TopLine, 1000);
  EXPECT_EQ(run.terminal.RowText(4), Row(NumberedLine(1000)));
}

TEST(ButtonRow, KeyTypedWhileTheButtonIsHeldIsLost) {
  ListerRun run(true, 1);  // ends at the first pass after the script
  run.terminal.PressKey(0);
  run.terminal.MousePress(0, 25, 50);  // [↓]
  run.terminal.PressKey(kEnd);
  ASSERT_EQ(run.RunOn(NumberedLines(100)), Outcome::ScriptUsedUp);
  EXPECT_EQ(lister::TopLine, 3);  // the pass of the press, and the one of End, which is lost
}

TEST(ButtonRow, WithoutAMouseNoClickIsSeen) {
  ListerRun run(false);
  run.terminal.MousePress(0, 25, 75);
  ASSERT_EQ(run.RunOn(NumberedLines(100)), Outcome::ScriptUsedUp);
  EXPECT_EQ(lister::TopLine, 1);
}

TEST(ButtonRow, MovementsRedrawOnlyTheWindowAndTheIndicator) {
  ListerRun run;
  ASSERT_EQ(run.RunOn(NumberedLines(100)), Outcome::ScriptUsedUp);
  // Overwrites the start of the button row with a marker. It survives only if the movement leaves
  // row 25 alone, while the indicator on row 2 must change.
  console::MoveCursor(25, 1);
  console::WriteText("markiert"_cp437);
  lister::DispatchKey(kDown);
  EXPECT_EQ(run.terminal.Text(25, 1, 8), "markiert");
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00002:001");
}

// The exit question, opened after moving the window to line 2, column 9.
using Answer = std::function<void(console::VirtualTerminal&)>;

Outcome AskToExit(ListerRun& run, const Answer& answer) {
  run.terminal.PressKey(kDown);
  run.terminal.PressKey(kRight);
  run.terminal.PressKey(kEscape);
  answer(run.terminal);
  return run.RunOn(NumberedLines(100));
}

TEST(ConfirmExit, AsksInTheDialogBoxWithTheCursorOnJ) {
  ListerRun run;
  ASSERT_EQ(AskToExit(run, [](auto&) {}), Outcome::ScriptUsedUp);
  // The expected text goes through Cp437 because the screen holds one byte for each character, so
  // the umlaut fills a single one of the 52 columns.
  EXPECT_EQ(run.terminal.Text(11, 10, 52),
            dos::Cp437("Wollen Sie die Ausführung des Dateilisters beenden ?"));
  // The text starts in column 10, which puts [J]a in columns 23 to 26 and [N]ein in columns 31 to
  // 36. The J itself is in column 24, where the cursor is expected, and the click tests below use
  // the edges of these two ranges.
  EXPECT_EQ(run.terminal.Text(13, 10, 27), "Optionen:    [J]a    [N]ein");
  EXPECT_EQ(run.terminal.Foreground(13, 24), 0);
  EXPECT_EQ(run.terminal.Background(13, 24), 7);
  EXPECT_EQ(run.terminal.Text(10, 8, 1), "\xda");
  EXPECT_EQ(run.terminal.Text(25, 1, 21), "  PC-ZEITOMAT 1.00   ");
  EXPECT_EQ(run.terminal.CursorRow(), 13);
  EXPECT_EQ(run.terminal.CursorColumn(), 24);
  EXPECT_TRUE(run.terminal.CursorVisible());
  EXPECT_EQ(run.terminal.MouseVisibility(), 0);
}

TEST(ConfirmExit, YesEndsTheProgramWithACleanScreen) {
  const std::vector<Answer> answers{
      [](auto& t) { t.PressKey('J'); },
      [](auto& t) { t.PressKey('j'); },
      [](auto& t) {
        // The x is no answer and must leave the question open, so that Enter can still accept it.
        t.PressKey('x');
        t.PressKey(kEnter);
      },
      [](auto& t) { t.Click(13, 23); },
      [](auto& t) { t.Click(13, 26); },
  };
  for (std::size_t i = 0; i < answers.size(); ++i) {
    // A new run for each answer resets the lister's state and gives the terminal an empty script.
    ListerRun run;
    ASSERT_EQ(AskToExit(run, answers[i]), Outcome::ProgramEnded) << "answer " << i;
    // exit_code starts at -1, so 0 can only come from the program's own end.
    EXPECT_EQ(run.exit_code, 0);
    for (int row = 1; row <= 25; ++row) {
      ASSERT_EQ(run.terminal.RowText(row), Row("")) << row;
      ASSERT_EQ(run.terminal.Attribute(row, 40), 0x07);
    }
  }
}

// ScriptUsedUp shows that the lister went on running after the answer. The two clicks hit the
// first and the last column of [N]ein.
TEST(ConfirmExit, NoKeysAndTheNoClickReturnToTheUnchangedPage) {
  const std::vector<Answer> answers{
      [](auto& t) { t.PressKey('N'); },     [](auto& t) { t.PressKey('n'); },
      [](auto& t) { t.PressKey(kEscape); }, [](auto& t) { t.Click(13, 31); },
      [](auto& t) { t.Click(13, 36); },
  };
  for (std::size_t i = 0; i < answers.size(); ++i) {
    ListerRun run;
    ASSERT_EQ(AskToExit(run, answers[i]), Outcome::ScriptUsedUp) << "answer " << i;
    EXPECT_EQ(lister::TopLine, 2);
    EXPECT_EQ(lister::ColumnOffset, 9);
    EXPECT_EQ(run.terminal.RowText(4), Row(NumberedLine(2).substr(8)));
    EXPECT_EQ(run.terminal.RowText(12), Row(NumberedLine(10).substr(8)));
    // While the question is open row 25 shows the program's name; afterwards the buttons have to
    // be back.
    EXPECT_EQ(run.terminal.Text(25, 1, 7), " [ESC] ");
    EXPECT_FALSE(run.terminal.CursorVisible());
  }
}

TEST(ConfirmExit, OtherKeysAndClicksElsewhereDoNothing) {
  ListerRun run;
  ASSERT_EQ(
      AskToExit(run,
                [](auto& t) {
                  for (const int key : {int{'x'}, int{'y'}, int{kDown}, int{kTab}, 0x84})
                    t.PressKey(key);
                  // The clicks on row 25 hit [ESC] and [BLD↓], which must not work while the
                  // question is open. Columns 22, 27, 30 and 37 lie directly beside the two
                  // answers, and the last two clicks are one row above and one row below them.
                  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{25, 3},
                                                                                    {25, 62},
                                                                                    {13, 22},
                                                                                    {13, 27},
                                                                                    {13, 30},
                                                                                    {13, 37},
                                                                                    {12, 24},
                                                                                    {14, 33}}) {
                    t.Click(row, column);
                  }
                }),
      Outcome::ScriptUsedUp);
  EXPECT_EQ(lister::TopLine, 2);
  EXPECT_EQ(run.terminal.Text(13, 10, 27), "Optionen:    [J]a    [N]ein");
  EXPECT_EQ(run.terminal.CursorColumn(), 24);
}

}  // namespace
