#include "terminal/terminfo_posix.h"

#include <term.h>

#include <cstdio>

namespace console {
namespace {

// Padding ("$<5>") is for terminals that need delays; we write the strings as they are.
std::string WithoutPadding(const char* value) {
  std::string text;
  for (const char* at = value; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      while (*at != '\0' && *at != '>') ++at;
      if (*at == '\0') break;
      continue;
    }
    text += *at;
  }
  return text;
}

// A string capability; empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

std::string Parameterised(const std::string& capability, long first, long second = 0) {
  const char* value = tparm(capability.c_str(), first, second, 0L, 0L, 0L, 0L, 0L, 0L, 0L);
  return value ? std::string(value) : std::string();
}

// The ANSI form, for entries that lack colour strings but still get colours sent explicitly.
std::string AnsiColour(int base, int colour) {
  char text[16];
  std::snprintf(text, sizeof text, "\x1B[%dm", base + colour);
  return text;
}

}  // namespace

std::optional<TerminalCapabilities> ReadTerminfo(int fd, std::string& problem) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != 0) {
    problem = "Das Terminal (TERM) ist unbekannt.";
    return std::nullopt;
  }
  const std::string cup = Capability("cup");
  if (cup.empty()) {
    problem = "Das Terminal (TERM) kann den Cursor nicht setzen.";
    return std::nullopt;
  }
  const std::string setaf = Capability("setaf");
  const std::string setab = Capability("setab");
  TerminalCapabilities result;
  TerminalCodes& codes = result.codes;
  codes.move_to = [cup](int row, int column) { return Parameterised(cup, row - 1, column - 1); };
  codes.foreground = [setaf](int ansi) {
    if (setaf.empty()) return ansi < 8 ? AnsiColour(30, ansi) : AnsiColour(90, ansi - 8);
    return Parameterised(setaf, ansi);
  };
  codes.background = [setab](int ansi) {
    return setab.empty() ? AnsiColour(40, ansi) : Parameterised(setab, ansi);
  };
  codes.clear = Capability("clear");
  if (codes.clear.empty()) codes.clear = "\x1B[H\x1B[2J";
  codes.attributes_off = Capability("sgr0");
  if (codes.attributes_off.empty()) codes.attributes_off = "\x1B[m";
  codes.bold = Capability("bold");
  codes.blink = Capability("blink");
  codes.cursor_shown = Capability("cnorm");
  codes.cursor_hidden = Capability("civis");
  codes.colours = tigetnum("colors");
  result.ring_bell = Capability("bel");
  if (result.ring_bell.empty()) result.ring_bell = "\a";
  result.enter_alternate_screen = Capability("smcup");
  result.leave_alternate_screen = Capability("rmcup");
  result.keypad_off = Capability("rmkx");
  result.whole_scroll_region = [csr = Capability("csr")](int rows) {
    return csr.empty() ? std::string() : Parameterised(csr, 0, rows - 1);
  };
  result.mouse = !Capability("kmous").empty();
  return result;
}

}  // namespace console
