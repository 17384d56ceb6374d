/*
 * Builds the control strings from fixed escape sequences, asking neither the terminal nor
 * terminfo. Cursor moves, colours and the scroll region are functions that format their numbers at
 * each call; the rest are finished strings.
 */
#include "terminal/terminal_capabilities.h"

#include <string>

namespace console {
namespace {

std::string Csi(const std::string& parameters) { return "\x1B[" + parameters; }

}  // namespace

TerminalCapabilities XtermLikeCapabilities() {
  TerminalCapabilities result;
  TerminalCodes& codes = result.codes;
  codes.move_to = [](int row, int column) {
    return Csi(std::to_string(row) + ';' + std::to_string(column) + 'H');
  };
  codes.foreground = [](int ansi) {
    // Two separate code ranges: 7 gives 37, the last normal colour, while 8 gives 90 and 15 gives
    // 97.
    return Csi(std::to_string(ansi < 8 ? 30 + ansi : 90 + ansi - 8) + 'm');
  };
  codes.background = [](int ansi) { return Csi(std::to_string(40 + ansi) + 'm'); };
  codes.clear = Csi("H") + Csi("2J");
  codes.attributes_off = Csi("m");
  codes.bold = Csi("1m");
  codes.blink = Csi("5m");
  codes.cursor_shown = Csi("?25h");
  codes.cursor_hidden = Csi("?25l");
  // At 16 or more, FrameWriter asks `foreground` for 8-15 for bright colours instead of adding
  // `bold`.
  codes.colours = 256;
  result.ring_bell = "\a";
  result.enter_alternate_screen = Csi("?1049h");
  result.leave_alternate_screen = Csi("?1049l");
  result.keypad_off = Csi("?1l") + "\x1B>";
  result.whole_scroll_region = [](int rows) { return Csi("1;" + std::to_string(rows) + 'r'); };
  // Press and release, motion while a button is held, in the SGR form that has no column
  // limit.
  result.mouse_on = Csi("?1000h") + Csi("?1002h") + Csi("?1006h");
  result.mouse_off = Csi("?1006l") + Csi("?1002l") + Csi("?1000l");
  return result;
}

std::string XtermReportsAndPasteOff() {
  // Sent without knowing what is on: resetting a mode that is already off changes nothing.
  return Csi("?1003l") + Csi("?1002l") + Csi("?1000l") + Csi("?1015l") + Csi("?1006l") +
         Csi("?1005l") + Csi("?2004l");
}

}  // namespace console
