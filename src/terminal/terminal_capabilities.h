#pragma once
// What a terminal can do, as control strings; and the strings every ANSI/xterm-like terminal
// understands, which describe a terminal that TERM names no terminfo entry for and stand in
// for a string an entry lacks.
#include <functional>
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
  std::string mouse_on;  // empty: the terminal knows no mouse reports
  std::string mouse_off;
};

// As xterm-256color describes xterm, in the sequences it shares with every such terminal.
TerminalCapabilities XtermLikeCapabilities();

// What a started program may have switched on beside the modes of terminfo, switched off:
// every mouse tracking and report encoding, and bracketed paste.
std::string XtermReportsAndPasteOff();

}  // namespace console
