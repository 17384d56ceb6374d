/*
 * Checks the fixed parts of the lister's screen and the box routine DrawBox by reading back
 * characters, colours, cursor and text window from the virtual terminal. DrawScreenPart draws one
 * part per call, and the parts build on each other: clearing opens the window to the whole screen,
 * and the title line then narrows it to rows 2 to 24. The DrawBox tests work on a screen filled
 * with dots instead, where any cell written by mistake stands out.
 */
#include "lister/screen_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "dos/codepage437.h"
#include "lister_run.h"

namespace {

using dos::operator""_cp437;

using lister_test::ListerRun;
using lister_test::Row;

// In code page 437 this is 33 bytes, one per column. With 46 columns for the name and a final
// blank it makes up the 80 columns of the row.
const std::string kTitleStart = dos::Cp437(" PC-ZEITOMAT 1.00 ∙ Dateilister │");

struct TitleCase {
  const char* name;
  std::string file_name;
  std::string shown;  // what stands before the last blank, right-aligned to column 79
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class TitleLine : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleLine, ShowsTheNameEndingInColumn79) {
  ListerRun run;
  lister::FileName = GetParam().file_name;
  // Clearing first gives the title a blank screen and the full window to start from.
  lister::DrawScreenPart(lister::ScreenPart::kClearedScreen);
  lister::DrawScreenPart(lister::ScreenPart::kTitleLine);
  const std::string& shown = GetParam().shown;
  EXPECT_EQ(run.terminal.RowText(1),
            kTitleStart + std::string(46 - shown.size(), ' ') + shown + " ");
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(run.terminal.Foreground(1, column), 0);
    ASSERT_EQ(run.terminal.Background(1, column), 7);
  }
  EXPECT_EQ(console::CurrentScreen().window_top, 2);
  EXPECT_EQ(console::CurrentScreen().window_bottom, 24);
}

// Up to 36 written characters are shown whole; a longer name becomes "..." and its last 33, so 37
// characters give 3 + 27 + 6 = 36. The length counts only characters that are written: the leading
// \x15 makes a name of 37 bytes that still fits uncut. It is joined on as a separate string where
// "15" follows, since the escape would otherwise take in those digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleLine,
    ::testing::Values(TitleCase{"Empty", "", ""},
                      TitleCase{"Short", "BEISPIEL.TXT", "BEISPIEL.TXT"},
                      TitleCase{"ThirtySixWhole", std::string(30, 'A') + "\\X.TXT",
                                std::string(30, 'A') + "\\X.TXT"},
                      TitleCase{"ThirtySevenCut", "B" + std::string(30, 'A') + "\\X.TXT",
                                "..." + std::string(27, 'A') + "\\X.TXT"},
                      // Characters that are not written take no column.
                      TitleCase{"ControlRangeCharacters", std::string{'\x15'} + "15\x14\x01\t.TXT",
                                "15.TXT"},
                      TitleCase{"ThirtySixWrittenWhole", "\x15" + std::string(30, 'A') + "\\X.TXT",
                                std::string(30, 'A') + "\\X.TXT"},
                      TitleCase{"LongKeepsTheEnd", "C:\\" + std::string(100, 'V') + "\\ENDE.TXT",
                                "..." + std::string(24, 'V') + "\\ENDE.TXT"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ScreenFrame, ClearedScreenIsBlankInThePageColoursAndTheWholeWindow) {
  ListerRun run;
  lister::ConfigValue5 = 1;
  lister::ConfigValue7 = -1;  // the colour scheme
  console::MoveCursor(5, 5);
  // Leftover text that the clearing must remove.
  console::WriteText("Rest"_cp437);
  lister::DrawScreenPart(lister::ScreenPart::kClearedScreen);
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(run.terminal.RowText(row), std::string(80, ' '));
    ASSERT_EQ(run.terminal.Foreground(row, 40), 7);
    ASSERT_EQ(run.terminal.Background(row, 40), 1);
  }
  EXPECT_EQ(console::CurrentScreen().window_top, 1);
  EXPECT_EQ(console::CurrentScreen().window_bottom, 25);
  // 0 means the mouse is shown; hiding it takes the value below 0, so each hide while drawing must
  // be matched by a show.
  EXPECT_EQ(run.terminal.MouseVisibility(), 0);
}

TEST(ScreenFrame, BannerAndButtonRowInTheBarColour) {
  for (const int v5 : {0, 1}) {
    ListerRun run;
    lister::ConfigValue5 = static_cast<std::int16_t>(v5);
    lister::ConfigValue7 = -1;
    // With ConfigValue5 at 0 the bar keeps the monochrome background 7, even though ConfigValue7
    // is -1 in both rounds.
    const int bar = v5 == 0 ? 7 : 3;
    lister::DrawScreenPart(lister::ScreenPart::kClearedScreen);
    lister::DrawScreenPart(lister::ScreenPart::kTitleLine);
    lister::DrawScreenPart(lister::ScreenPart::kBannerLine);
    const std::string banner = run.terminal.RowText(25);
    EXPECT_EQ(banner.substr(0, 21), "  PC-ZEITOMAT 1.00   ");
    // Requires some text after the program name without fixing its wording.
    EXPECT_NE(banner.substr(21).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(run.terminal.Foreground(25, 1), 0);
    EXPECT_EQ(run.terminal.Background(25, 80), bar);
    EXPECT_FALSE(run.terminal.CursorVisible());
    lister::DrawScreenPart(lister::ScreenPart::kButtonRow);
    EXPECT_EQ(run.terminal.RowText(25),
              " [ESC]  [D]ruck  [S]uche [W]eiter  [\x1b] [\x1a]  [\x18] [\x19] [BLD\x18] "
              "[BLD\x19] [POS1] [ENDE] ");
    // Both ends of the row are checked, so the bar colour must reach the full width.
    EXPECT_EQ(run.terminal.Background(25, 1), bar);
    EXPECT_EQ(run.terminal.Background(25, 80), bar);
    EXPECT_EQ(run.terminal.CursorRow(), 25);
    EXPECT_FALSE(run.terminal.CursorVisible());
    // A full row 25 never scrolls the window.
    EXPECT_EQ(run.terminal.RowText(24), std::string(80, ' '));
  }
}

TEST(ScreenFrame, DialogBoxOverRowsTenToFourteen) {
  ListerRun run;
  lister::DrawScreenPart(lister::ScreenPart::kClearedScreen);
  lister::DrawScreenPart(lister::ScreenPart::kTitleLine);
  console::MoveCursor(12, 20);
  // Lies inside the coming box, so the blank row 12 below shows that the box fills its inside.
  console::WriteText("darunter"_cp437);
  lister::DrawScreenPart(lister::ScreenPart::kDialogBox);
  // The box spans columns 8 to 72: two border columns around 63 inner ones. Its left and top edges
  // are single lines, its right and bottom edges double ones.
  EXPECT_EQ(run.terminal.Text(10, 8, 65), "\xda" + std::string(63, '\xc4') + "\xb7");
  EXPECT_EQ(run.terminal.Text(11, 8, 65), "\xb3" + std::string(63, ' ') + "\xba");
  EXPECT_EQ(run.terminal.Text(12, 8, 65), "\xb3" + std::string(63, ' ') + "\xba");
  EXPECT_EQ(run.terminal.Text(14, 8, 65), "\xd4" + std::string(63, '\xcd') + "\xbc");
  EXPECT_EQ(run.terminal.Text(12, 7, 1), " ");
  EXPECT_EQ(run.terminal.Text(12, 73, 1), " ");
  EXPECT_EQ(run.terminal.Foreground(12, 40), 0);
  EXPECT_EQ(run.terminal.Background(12, 40), 7);
  // The cursor waits in the first inner cell, ready for the message text.
  EXPECT_EQ(run.terminal.CursorRow(), 11);
  EXPECT_EQ(run.terminal.CursorColumn(), 9);
  // Background 7 in the high half, foreground 0 in the low half.
  EXPECT_EQ(console::CurrentScreen().attribute, 0x70);
}

TEST(ScreenFrame, UnknownPartsChangeNothing) {
  ListerRun run;
  lister::DrawScreenPart(lister::ScreenPart::kClearedScreen);
  lister::DrawScreenPart(lister::ScreenPart::kButtonRow);
  // A copy, so that the comparison below is made against the state before the calls.
  const console::Screen before = console::CurrentScreen();
  for (const std::int16_t part : std::initializer_list<std::int16_t>{0, 6, -1}) {
    lister::DrawScreenPart(static_cast<lister::ScreenPart>(part));
  }
  EXPECT_EQ(console::CurrentScreen().cells, before.cells);
  EXPECT_EQ(console::CurrentScreen().cursor_row, before.cursor_row);
  EXPECT_EQ(console::CurrentScreen().attribute, before.attribute);
  EXPECT_EQ(run.terminal.MouseVisibility(), 0);
}

// DrawBox on a screen of dots, so that what it leaves untouched shows.
class DrawBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::SetTextWindow();
    console::SetColours(7, 0);
    for (int row = 1; row <= 24; ++row) {
      console::MoveCursor(row, 1);
      console::WriteText(dos::Cp437Text::FromBytes(std::string(80, '.')));
    }
    // Colours and cursor differ from those of any box drawn below, so a test can tell whether
    // DrawBox changed them.
    console::SetColours(2, 5);
    console::MoveCursor(3, 3);
  }
  ListerRun run;
};

TEST_F(DrawBoxTest, ShortCharacterTextDrawsTheDefaultBox) {
  // Eight characters are one short of a full set, so the single-line default is used. The
  // arguments are top, left, bottom, right, foreground, background, the characters and the fill
  // switch.
  lister::DrawBox(2, 4, 5, 9, 14, 1, "12345678"_cp437, 1);
  // Reading starts one column left of the box and ends one right of it, so the dots show that
  // columns 3 and 10 stay untouched.
  EXPECT_EQ(run.terminal.Text(2, 3, 8), dos::Cp437(".┌────┐."));
  EXPECT_EQ(run.terminal.Text(3, 3, 8), dos::Cp437(".│    │."));
  EXPECT_EQ(run.terminal.Text(4, 3, 8), dos::Cp437(".│    │."));
  EXPECT_EQ(run.terminal.Text(5, 3, 8), dos::Cp437(".└────┘."));
  EXPECT_EQ(run.terminal.Foreground(3, 5), 14);
  EXPECT_EQ(run.terminal.Background(3, 5), 1);
  // One row and one column in from the top left corner (2, 4).
  EXPECT_EQ(run.terminal.CursorRow(), 3);
  EXPECT_EQ(run.terminal.CursorColumn(), 5);
  // 0x1e is background 1 and foreground 14.
  EXPECT_EQ(console::CurrentScreen().attribute, 0x1e);  // the box colours stay set
}

TEST_F(DrawBoxTest, SmallestBoxIsThreeByThree) {
  // At this size each of the nine characters appears once, which shows their order: top edge,
  // middle row, bottom edge, each from left to right, with e as the fill.
  lister::DrawBox(10, 8, 12, 10, 0, 7, "abcdefghi"_cp437, 1);
  EXPECT_EQ(run.terminal.Text(10, 7, 5), ".abc.");
  EXPECT_EQ(run.terminal.Text(11, 7, 5), ".def.");
  EXPECT_EQ(run.terminal.Text(12, 7, 5), ".ghi.");
}

TEST_F(DrawBoxTest, FillZeroLeavesTheInsideButDrawsBothEdges) {
  lister::DrawBox(10, 8, 13, 12, 0, 7, "abcdefghi"_cp437, 0);
  // The box is five columns wide, so the edge character b is repeated three times between the
  // corners.
  EXPECT_EQ(run.terminal.Text(10, 8, 5), "abbbc");
  EXPECT_EQ(run.terminal.Text(11, 8, 5), "d...f");
  EXPECT_EQ(run.terminal.Text(12, 8, 5), "d...f");
  EXPECT_EQ(run.terminal.Text(13, 8, 5), "ghhhi");
  // 7 is the colour the dots were written in, not the 0 passed for the box.
  EXPECT_EQ(run.terminal.Foreground(11, 9), 7);  // the inside keeps its colours as well
}

TEST_F(DrawBoxTest, RefusedBoxesDrawNothingAndKeepCursorAndColours) {
  struct Box {
    int top, left, bottom, right;
  };
  // In order: only two columns wide, right edge beyond column 80, only two rows high, bottom
  // beyond row 25, and top below bottom.
  for (const Box box : {Box{10, 8, 14, 9}, Box{10, 8, 14, 81}, Box{10, 8, 11, 20},
                        Box{20, 8, 26, 20}, Box{14, 20, 10, 30}}) {
    const console::Screen before = console::CurrentScreen();
    lister::DrawBox(box.top, box.left, box.bottom, box.right, 0, 7, "abcdefghi"_cp437, 1);
    EXPECT_EQ(console::CurrentScreen().cells, before.cells) << box.top << "," << box.right;
    EXPECT_EQ(console::CurrentScreen().attribute, before.attribute);
    // Row 3, column 3 is where SetUp left the cursor; it holds through the whole loop because no
    // refused box moves it.
    EXPECT_EQ(run.terminal.CursorRow(), 3);
    EXPECT_EQ(run.terminal.CursorColumn(), 3);
  }
}

}  // namespace
