#pragma once
// The 80 x 25 text console: cells of a code page 437 byte and an attribute, a cursor, a text
// window and the current colours. Rows and columns count from 1. Arguments out of range raise
// run-time error 5.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/cp437_text.h"

namespace console {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Attribute as the adapter holds it: bits 0-3 foreground, 4-6 background, 7 blink.
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  using Row = std::array<Cell, kColumns>;
  std::array<Row, kRows> cells{};  // [row - 1][column - 1]
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;
  int window_top = 1;
  int window_bottom = 24;
  std::uint8_t attribute = 0x07;
  bool pending_wrap = false;  // a character landed in column 80 and the row has not advanced

  // Rows and columns count from 1, as the programs name them.
  Row& RowAt(int row) { return cells[static_cast<std::size_t>(row - 1)]; }
  const Row& RowAt(int row) const { return cells[static_cast<std::size_t>(row - 1)]; }
  Cell& At(int row, int column) { return RowAt(row)[static_cast<std::size_t>(column - 1)]; }
  const Cell& At(int row, int column) const {
    return RowAt(row)[static_cast<std::size_t>(column - 1)];
  }
};

// The model the programs draw on.
const Screen& CurrentScreen();

void SelectTextMode();
void SetTextWindow();
void SetTextWindow(int top, int bottom);
void SetColours(int foreground, int background);
void ClearScreen();
void MoveCursor(int row, int column);
void MoveCursor(int row, int column, int visible);
// Writes the text's characters that show: code 32 and up and the arrows 24 to 27; any other
// control code is passed over and takes no column.
void WriteText(dos::Cp437Text text);
// The characters of `text` that WriteText writes, in their order.
std::string WrittenCharacters(std::string_view text);
void WriteLine(dos::Cp437Text text);
void WriteNumber(std::int32_t n);
dos::Cp437String NumberToText(std::int32_t n);
void Beep();

}  // namespace console
