/*
 * Keeps the text screen as a model of cells, cursor, window and colours, and edits it for each
 * screen call. After an edit that shows, Changed marks the program as busy for the poll pacing and
 * notifies the backend, so it has to come last. Calls that take positions or colours check their
 * ranges before they touch the model.
 */
#include "console/screen.h"

#include <cstdlib>

#include "console/backend.h"
#include "console/console_state.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"

namespace console {
namespace {

Screen& model = State().model;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

void Changed() {
  Pacing().Activity();
  CurrentBackend().ScreenChanged();
}

void BlankRow(int row) {
  for (Cell& cell : model.RowAt(row)) cell = Cell{' ', model.attribute};
}

// Column 1 of the next row; on the window's bottom row, or on row 25 below it, the window's
// rows move up and the cursor stays on the new blank bottom row.
void LineEnd() {
  model.pending_wrap = false;
  model.cursor_column = 1;
  if (model.cursor_row == model.window_bottom || model.cursor_row == kRows) {
    // From the top down, so that each row is copied before it is overwritten. A window of one row
    // skips the loop and is only blanked.
    for (int row = model.window_top; row < model.window_bottom; ++row) {
      model.RowAt(row) = model.RowAt(row + 1);
    }
    BlankRow(model.window_bottom);
    model.cursor_row = model.window_bottom;
  } else {
    ++model.cursor_row;
  }
}

// Codes 24 to 27 are drawn as glyphs; the other codes below 32 are dropped, so a CR or LF inside a
// text does not move the cursor.
bool Writable(unsigned char c) { return c >= 32 || (c >= 24 && c <= 27); }

void PutText(std::string_view text) {
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!Writable(c)) continue;
    // A character in the last column leaves the cursor there, and the line ends only when another
    // one follows. Text that just fills the bottom row therefore does not scroll, and WriteLine
    // after a full row moves down one row, not two.
    if (model.pending_wrap) LineEnd();
    model.At(model.cursor_row, model.cursor_column) = Cell{c, model.attribute};
    if (model.cursor_column < kColumns) {
      ++model.cursor_column;
    } else {
      model.pending_wrap = true;
    }
  }
}

void Place(int row, int column) {
  model.cursor_row = row;
  model.cursor_column = column;
  model.pending_wrap = false;
}

bool CursorTarget(int row, int column) {
  // The bottom screen row can be reached even when it lies outside the window.
  const bool row_ok = InRange(row, model.window_top, model.window_bottom) || row == kRows;
  return row_ok && InRange(column, 1, kColumns);
}

}  // namespace

const Screen& CurrentScreen() { return model; }

void SelectTextMode() {
  // Setting the mode blanks the adapter's memory; window, colours and cursor visibility stay.
  for (auto& row : model.cells) row.fill(Cell{});
  Place(model.window_top, 1);
  Changed();
}

void SetTextWindow() { SetTextWindow(1, kRows); }

void SetTextWindow(int top, int bottom) {
  dos::Service([&] {
    if (!InRange(top, 1, kRows) || !InRange(bottom, top, kRows))
      dos::Fail(dos::error::kIllegalFunctionCall);
    model.window_top = top;
    model.window_bottom = bottom;
    Place(top, 1);
    Changed();
  });
}

// Packs the colours into one attribute byte: foreground 20 on background 1 gives 0x80 | 0x10 | 4 =
// 0x94. Backgrounds 8 to 15 are accepted but lose their high bit, so 9 equals 1. Cells already
// written keep their colours, hence no call of Changed.
void SetColours(int foreground, int background) {
  dos::Service([&] {
    if (!InRange(foreground, 0, 31) || !InRange(background, 0, 15))
      dos::Fail(dos::error::kIllegalFunctionCall);
    const int blink = foreground >= 16 ? 0x80 : 0;
    model.attribute =
        static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
  });
}

void ClearScreen() {
  for (int row = model.window_top; row <= model.window_bottom; ++row) BlankRow(row);
  BlankRow(kRows);
  Place(model.window_top, 1);
  Changed();
}

void MoveCursor(int row, int column) {
  dos::Service([&] {
    if (!CursorTarget(row, column)) dos::Fail(dos::error::kIllegalFunctionCall);
    Place(row, column);
    Changed();
  });
}

void MoveCursor(int row, int column, int visible) {
  dos::Service([&] {
    if (!CursorTarget(row, column) || !InRange(visible, 0, 1))
      dos::Fail(dos::error::kIllegalFunctionCall);
    Place(row, column);
    model.cursor_visible = visible == 1;
    Changed();
  });
}

void WriteText(dos::Cp437Text text) {
  PutText(text.bytes());
  Changed();
}

// Uses the same filter as PutText, so the length of the result is the number of cells the text
// fills.
std::string WrittenCharacters(std::string_view text) {
  std::string written;
  for (char c : text) {
    if (Writable(static_cast<unsigned char>(c))) written += c;
  }
  return written;
}

void WriteLine(dos::Cp437Text text) {
  PutText(text.bytes());
  LineEnd();
  Changed();
}

void WriteNumber(std::int32_t n) { WriteText(NumberToText(n) + dos::Cp437Text::FromBytes(" ")); }

dos::Cp437String NumberToText(std::int32_t n) {
  // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits. 5 gives
  // " 5" and -5 gives "-5".
  const long long value = n;
  return dos::Cp437String::FromBytes((value < 0 ? "-" : " ") + std::to_string(std::llabs(value)));
}

void Beep() { CurrentBackend().Bell(); }

}  // namespace console
