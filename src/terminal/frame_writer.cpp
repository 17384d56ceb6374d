#include "terminal/frame_writer.h"

#include <algorithm>

#include "dos/codepage437.h"

namespace console {
namespace {

// DOS colour order (blue first) to ANSI order (red first).
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void FrameWriter::MoveTo(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  // Formatting by terminfo costs thousands of instructions: each place once.
  std::string& move = moves_.at(static_cast<std::size_t>((row - 1) * kColumns + column - 1));
  if (move.empty()) move = codes_.move_to(row, column);
  out += move;
  row_ = row;
  column_ = column;
}

void FrameWriter::Attribute(std::uint8_t attribute, std::string& out) {
  if (attribute == attribute_) return;
  const int foreground = attribute & 0x0F;
  const int ansi = kAnsiOfDos[foreground & 7];
  const bool bright = foreground >= 8;
  out += codes_.attributes_off;
  if (bright && codes_.colours < 16) out += codes_.bold;
  if (attribute & 0x80) out += codes_.blink;
  out += codes_.foreground(bright && codes_.colours >= 16 ? ansi + 8 : ansi);
  out += codes_.background(kAnsiOfDos[(attribute >> 4) & 7]);
  attribute_ = attribute;
}

void FrameWriter::Render(const Screen& screen, int rows, int columns, std::string& out) {
  const bool redraw = !known_;
  if (redraw) {
    out += codes_.attributes_off;  // what lies beyond 80 x 25 is cleared in the defaults
    out += codes_.clear;
    row_ = column_ = 0;
    attribute_ = -1;
    cursor_shown_ = -1;
  }
  const int shown_rows = std::min(rows, kRows);
  const int shown_columns = std::min(columns, kColumns);
  bool hid_cursor = false;
  for (int row = 1; row <= shown_rows; ++row) {
    for (int column = 1; column <= shown_columns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (!redraw && cell == last_.At(row, column)) continue;
      if (!hid_cursor && cursor_shown_ != 0) {
        out += codes_.cursor_hidden;  // no cursor flickering through the update
        cursor_shown_ = 0;
      }
      hid_cursor = true;
      MoveTo(row, column, out);
      Attribute(cell.attribute, out);
      dos::AppendUtf8(out, dos::Cp437Glyph(cell.character));
      // After the last column the terminal's cursor position depends on its margin rules.
      column_ = column < columns ? column + 1 : 0;
    }
  }
  last_ = screen;
  known_ = true;
  const bool visible =
      screen.cursor_visible && screen.cursor_row <= rows && screen.cursor_column <= columns;
  if (visible) {
    MoveTo(screen.cursor_row, screen.cursor_column, out);
    if (cursor_shown_ != 1) out += codes_.cursor_shown;
    cursor_shown_ = 1;
  } else if (cursor_shown_ != 0) {
    out += codes_.cursor_hidden;
    cursor_shown_ = 0;
  }
}

}  // namespace console
