#include "console/line_editor.h"

#include "console/keyboard.h"
#include "console/screen.h"

namespace console {

namespace {

constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kEnter = 13;
constexpr std::int16_t kEscape = 27;
constexpr std::int16_t kHome = 1071;
constexpr std::int16_t kCursorUp = 1072;
constexpr std::int16_t kCursorLeft = 1075;
constexpr std::int16_t kCursorRight = 1077;
constexpr std::int16_t kEnd = 1079;
constexpr std::int16_t kCursorDown = 1080;
constexpr std::int16_t kDelete = 1083;

std::int16_t WaitForKey() {
  std::int16_t key_code = 0;
  while (key_code == 0) ReadKeyCode(key_code);
  return key_code;
}

void BlankCells(int row, int column, int count) {
  if (count <= 0) return;
  MoveCursor(row, column);
  WriteText(std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

void EditLine(const std::int16_t& row, const std::int16_t& column, std::string& text,
              const std::int16_t& maximum) {
  // `position` is the number of characters in front of the cursor.
  std::size_t position = text.size();
  std::string kept = text;

  for (;;) {
    MoveCursor(row, column);
    WriteText(text);
    MoveCursor(row, column + static_cast<int>(position), 1);

    const std::int16_t key_code = WaitForKey();
    const int length = static_cast<int>(text.size());
    switch (key_code) {
      case kBackspace:
        if (position > 0) {
          text.erase(position - 1, 1);
          BlankCells(row, column + length - 1, 1);
          --position;
        }
        break;
      case kEnter:
        return;
      case kEscape:
        text = std::string(1, static_cast<char>(kEscape));
        return;
      case kCursorUp:
        kept = text;
        BlankCells(row, column, maximum);
        text.clear();
        position = 0;
        break;
      case kCursorDown:
        text = kept;
        BlankCells(row, column, maximum);
        position = text.size();
        break;
      case kHome:
        position = 0;
        break;
      case kEnd:
        position = text.size();
        break;
      case kCursorLeft:
        if (position > 0) --position;
        break;
      case kCursorRight:
        if (position < text.size()) ++position;
        break;
      case kDelete:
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
