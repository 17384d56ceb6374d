#pragma once
// What the terminal named by TERM can do, read from terminfo.
#include <functional>
#include <optional>
#include <string>

#include "terminal/frame_writer.h"

namespace console {

struct TerminalCapabilities {
  TerminalCodes codes;
  std::string ring_bell;
  std::string enter_alternate_screen;
  std::string leave_alternate_screen;
  std::string keypad_off;                                    // the keypad's normal mode
  std::function<std::string(int rows)> whole_scroll_region;  // empty when the terminal has none
  bool mouse = false;  // the entry knows mouse reports (kmous)
};

// None, with `problem` set, when the terminal cannot place the cursor.
std::optional<TerminalCapabilities> ReadTerminfo(int fd, std::string& problem);

}  // namespace console
