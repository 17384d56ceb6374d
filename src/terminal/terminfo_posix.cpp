#include "terminal/terminfo_posix.h"

#include <term.h>

#include <cstdlib>
#include <string_view>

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
  // terminfo's own mark of a name that is no string capability
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};  // NOLINT
  return WithoutPadding(value);
}

std::string Parameterised(const std::string& capability, long first, long second = 0) {
  const char* value = tparm(capability.c_str(), first, second, 0L, 0L, 0L, 0L, 0L, 0L, 0L);
  return value ? std::string(value) : std::string();
}

constexpr char kXtermLikeNote[] =
    " nennt keinen terminfo-Eintrag; die eingebaute xterm-artige Beschreibung wurde verwendet.";

// A terminal is named, but no entry describes it (the database lacks it, or has none at all):
// a modern terminal program on a machine that does not know it. A dumb terminal is none of
// those, and a hardcopy one can never be drawn on.
bool NamedWithoutEntry(int error) {
  const char* term = std::getenv("TERM");
  return error != 1 && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

}  // namespace

std::optional<TerminalCapabilities> ReadTerminfo(int fd, std::string& problem, std::string& note) {
  const TerminalCapabilities xterm = XtermLikeCapabilities();
  int error = 0;
  if (setupterm(nullptr, fd, &error) != 0) {
    if (NamedWithoutEntry(error)) {
      note = std::string("TERM=") + std::getenv("TERM") + kXtermLikeNote;
      return xterm;
    }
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
  // Entries that lack colour strings still get colours sent explicitly, in the ANSI form.
  codes.foreground = [setaf, ansi_form = xterm.codes.foreground](int ansi) {
    return setaf.empty() ? ansi_form(ansi) : Parameterised(setaf, ansi);
  };
  codes.background = [setab, ansi_form = xterm.codes.background](int ansi) {
    return setab.empty() ? ansi_form(ansi) : Parameterised(setab, ansi);
  };
  codes.clear = Capability("clear");
  if (codes.clear.empty()) codes.clear = xterm.codes.clear;
  codes.attributes_off = Capability("sgr0");
  if (codes.attributes_off.empty()) codes.attributes_off = xterm.codes.attributes_off;
  codes.bold = Capability("bold");
  codes.blink = Capability("blink");
  codes.cursor_shown = Capability("cnorm");
  codes.cursor_hidden = Capability("civis");
  codes.colours = tigetnum("colors");
  result.ring_bell = Capability("bel");
  if (result.ring_bell.empty()) result.ring_bell = xterm.ring_bell;
  result.enter_alternate_screen = Capability("smcup");
  result.leave_alternate_screen = Capability("rmcup");
  result.keypad_off = Capability("rmkx");
  result.whole_scroll_region = [csr = Capability("csr")](int rows) {
    return csr.empty() ? std::string() : Parameterised(csr, 0, rows - 1);
  };
  // An entry with mouse reports (kmous) gets them switched on as xterm does.
  if (!Capability("kmous").empty()) {
    result.mouse_on = xterm.mouse_on;
    result.mouse_off = xterm.mouse_off;
  }
  return result;
}

}  // namespace console
