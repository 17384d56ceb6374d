#pragma once
// Turns the screen model into terminal output: only the cells that changed since the last
// frame, colours always explicit, the cursor where and as the model shows it. Pure: the
// terminal's control strings come in, bytes come out, so it is tested without a terminal.
#include <array>
#include <functional>
#include <string>

#include "console/screen.h"

namespace console {

struct TerminalCodes {
  std::function<std::string(int row, int column)> move_to;  // 1-based
  std::function<std::string(int ansi)> foreground;          // 0-15 when `colours` >= 16
  std::function<std::string(int ansi)> background;          // 0-7
  std::string clear;
  std::string attributes_off;
  std::string bold;
  std::string blink;
  std::string cursor_shown;
  std::string cursor_hidden;
  int colours = 8;
};

class FrameWriter {
 public:
  explicit FrameWriter(const TerminalCodes& codes) : codes_(codes) {}

  // The terminal's content is unknown: the next frame clears and draws everything.
  void Invalidate() { known_ = false; }
  // Appends what brings the terminal from the last frame to `screen`; cells beyond
  // `rows` x `columns` (a small terminal) are left out.
  void Render(const Screen& screen, int rows, int columns, std::string& out);

 private:
  void Attribute(std::uint8_t attribute, std::string& out);
  void MoveTo(int row, int column, std::string& out);

  const TerminalCodes& codes_;
  std::array<std::string, kRows * kColumns> moves_;  // by place, as far as asked for
  Screen last_;
  bool known_ = false;
  // The terminal's state as our output left it; 0 or -1: unknown.
  int row_ = 0;
  int column_ = 0;
  int attribute_ = -1;
  int cursor_shown_ = -1;
};

}  // namespace console
