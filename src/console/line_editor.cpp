/*
 * Runs a one-line input field: each pass redraws the text, places the cursor, waits for one key
 * and applies it to the caller's string. Enter and ESC end the loop; other keys lead to another
 * redraw. The redraw covers only the text's present length, so a key that shortens the text must
 * blank the cells it gives up.
 */
#include "console/line_editor.h"

#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace console {

namespace {

std::int16_t WaitForKey() {
  std::int16_t key_code = 0;
  while (key_code == 0) ReadKeyCode(key_code);
  return key_code;
}

void BlankCells(int row, int column, int count) {
  // A negative count would become a huge size in the cast below.
  if (count <= 0) return;
  MoveCursor(row, column);
  WriteText(dos::Cp437Text::FromBytes(std::string(static_cast<std::size_t>(count), ' ')));
}

}  // namespace

void EditLine(const std::int16_t& row, const std::int16_t& column, std::string& text,
              const std::int16_t& maximum) {
  // `position` is the number of characters in front of the cursor.
  std::size_t position = text.size();
  // What Down brings back: the text as it was on entry, or as it stood when Up last cleared the
  // field.
  std::string kept = text;

  for (;;) {
    MoveCursor(row, column);
    WriteText(dos::Cp437Text::FromBytes(text));  // typed keys are code page 437
    // Writing moved the cursor to the end of the text, so it is put back to the editing position
    // and made visible.
    MoveCursor(row, column + static_cast<int>(position), 1);

    const std::int16_t key_code = WaitForKey();
    // Taken before the key changes the text, so it finds the old last cell: "abc" at column 10 has
    // length 3, and a deletion blanks column 12.
    const int length = static_cast<int>(text.size());
    switch (key_code) {
      case key::kBackspace:
        if (position > 0) {
          text.erase(position - 1, 1);
          BlankCells(row, column + length - 1, 1);
          --position;
        }
        break;
      case key::kEnter: return;
      case key::kEscape: text = std::string(kEditCancelled); return;
      case key::kUp:
        kept = text;
        BlankCells(row, column, maximum);
        text.clear();
        position = 0;
        break;
      case key::kDown:
        text = kept;
        BlankCells(row, column, maximum);
        position = text.size();
        break;
      case key::kHome: position = 0; break;
      case key::kEnd: position = text.size(); break;
      case key::kLeft:
        if (position > 0) --position;
        break;
      case key::kRight:
        if (position < text.size()) ++position;
        break;
      case key::kDelete:
        if (position < text.size()) {
          text.erase(position, 1);
          BlankCells(row, column + length - 1, 1);
        }
        break;
      default:
        if (key_code >= 32 && key_code <= 255) {
          // A full field takes no more characters, and says nothing about it.
          if (length < maximum) {
            text.insert(position, 1, static_cast<char>(key_code));
            ++position;
          }
        } else {
          Beep();
        }
        break;
    }
  }
}

}  // namespace console
