/*
 * Checks the exact text that FrameWriter sends for a given screen. Readable marks replace the
 * control strings, so an expected frame can be written out by hand. The fixture keeps one writer
 * and one screen for a whole test: each further Render shows only what changed since the one
 * before.
 */
#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::FrameWriter;
using console::Screen;
using console::TerminalCodes;

// Readable stand-ins for the terminal's control strings.
TerminalCodes Codes(int colours) {
  TerminalCodes codes;
  codes.move_to = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  codes.foreground = [](int ansi) { return "<f" + std::to_string(ansi) + ">"; };
  codes.background = [](int ansi) { return "<b" + std::to_string(ansi) + ">"; };
  codes.clear = "<clear>";
  codes.attributes_off = "<off>";
  codes.bold = "<bold>";
  codes.blink = "<blink>";
  codes.cursor_shown = "<show>";
  codes.cursor_hidden = "<hide>";
  codes.colours = colours;
  return codes;
}

class FrameWriterTest : public ::testing::Test {
 protected:
  // Must stand before writer, which is built from it; members are initialised in the order of
  // declaration.
  TerminalCodes codes = Codes(256);
  FrameWriter writer{codes};
  Screen screen;

  std::string Render(int rows = 25, int columns = 80) {
    std::string out;
    writer.Render(screen, rows, columns, out);
    return out;
  }
  void Put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    screen.At(row, column) = console::Cell{character, attribute};
  }
};

TEST_F(FrameWriterTest, FirstFrameClearsAndDrawsEveryCellInExplicitColours) {
  Put(1, 1, 179, 0x1E);
  // In 0x1E the foreground 14 is yellow, ANSI 11, and the background 1 is blue, ANSI 4. The 79
  // blanks after it need a colour change, but the later rows keep those colours and need only a
  // move.
  std::string expected = "<off><clear><hide><1,1><off><f11><b4>\u2502<off><f7><b0>";
  expected += std::string(79, ' ');
  for (int row = 2; row <= 25; ++row)
    expected += "<" + std::to_string(row) + ",1>" + std::string(80, ' ');
  EXPECT_EQ(Render(), expected);
}

TEST_F(FrameWriterTest, LaterFramesSendOnlyChangedCells) {
  Render();
  EXPECT_EQ(Render(), "");
  Put(3, 5, 'x', 0x07);
  Put(3, 6, 'y', 0x07);
  Put(10, 80, 249, 0x70);
  // The neighbours x and y share one move, and 0x07 is still in force from the first frame, so no
  // colour is sent for them.
  EXPECT_EQ(Render(), "<3,5>xy<10,80><off><f0><b7>\u2219");
  Put(11, 1, 'z', 0x70);
  EXPECT_EQ(Render(), "<11,1>z");  // after column 80 the position is not trusted
}

TEST_F(FrameWriterTest, InvalidateRedrawsEverything) {
  Render();
  writer.Invalidate();
  const std::string out = Render();
  EXPECT_EQ(out.rfind("<off><clear>", 0), 0u);
  // 25 rows of 80 blanks are 2000 bytes already, and the control strings come on top.
  EXPECT_GT(out.size(), 2000u);
}

// In 0xC9 bit 7 is the blink, the background 4 is red, ANSI 1, and the foreground 9 is bright
// blue, ANSI 12.
TEST_F(FrameWriterTest, ColoursInDosOrderBrightAndBlinking) {
  struct Case {
    std::uint8_t attribute;
    int colours;
    const char* codes;
  } cases[] = {
      {0x01, 256, "<off><f4><b0>"},      // DOS blue is ANSI 4
      {0x04, 16, "<off><f1><b0>"},       // DOS red is ANSI 1
      {0x3E, 16, "<off><f11><b6>"},      // yellow on cyan
      {0x0E, 8, "<off><bold><f3><b0>"},  // without 16 colours bright is bold
      {0xC9, 256, "<off><blink><f12><b1>"}, {0x70, 8, "<off><f0><b7>"},
  };
  for (const Case& c : cases) {
    TerminalCodes local = Codes(c.colours);
    // A new writer for each case sends a full first frame, and a terminal of one cell keeps it
    // short.
    FrameWriter fresh(local);
    Screen one;
    one.cells[0][0] = console::Cell{'a', c.attribute};
    std::string out;
    fresh.Render(one, 1, 1, out);
    EXPECT_EQ(out, std::string("<off><clear><hide><1,1>") + c.codes + "a") << int(c.attribute);
  }
}

TEST_F(FrameWriterTest, CursorFollowsTheModel) {
  Render();
  screen.cursor_visible = true;
  screen.cursor_row = 7;
  screen.cursor_column = 3;
  EXPECT_EQ(Render(), "<7,3><show>");
  screen.cursor_column = 4;
  EXPECT_EQ(Render(), "<7,4>");
  Put(1, 1, 'q', 0x07);
  // Drawing moves the cursor, so it is hidden first, then put back and shown.
  EXPECT_EQ(Render(), "<hide><1,1>q<7,4><show>");
  screen.cursor_visible = false;
  EXPECT_EQ(Render(), "<hide>");
}

TEST_F(FrameWriterTest, SmallTerminalGetsOnlyTheCellsThatFit) {
  Put(1, 3, 'x', 0x07);
  Put(2, 1, 'y', 0x07);
  screen.cursor_visible = true;
  screen.cursor_row = 5;
  // The y in row 2 and the cursor in row 5 lie outside one row of three columns, so neither is
  // sent.
  EXPECT_EQ(Render(1, 3), "<off><clear><hide><1,1><off><f7><b0>  x");
}

}  // namespace
