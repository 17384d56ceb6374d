/*
 * Keeps the terminal modes in the order they were switched on, each with its on and off strings.
 * Off strings are joined in reverse, so the last mode entered is left first; on strings keep the
 * original order. Both hand-over strings skip the alternate screen, which therefore stays on
 * throughout.
 */
#include "console/terminal_mode_stack.h"

#include <algorithm>
#include <ranges>

namespace console {
namespace {

bool KeptOverHandOver(TerminalMode mode) { return mode == TerminalMode::AlternateScreen; }

}  // namespace

void TerminalModeStack::SwitchOn(TerminalMode mode, std::string on, std::string off,
                                 std::string& out) {
  if (IsOn(mode)) return;
  // Must come before the push, which moves `on` away.
  out += on;
  modes_.push_back({mode, std::move(on), std::move(off)});
}

bool TerminalModeStack::IsOn(TerminalMode mode) const {
  return std::ranges::any_of(modes_, [mode](const Entry& entry) { return entry.mode == mode; });
}

std::string TerminalModeStack::Off() const {
  std::string bytes;
  for (const Entry& entry : modes_ | std::views::reverse) bytes += entry.off;
  return bytes;
}

std::string TerminalModeStack::OffForHandOver() const {
  std::string bytes;
  for (const Entry& entry : modes_ | std::views::reverse) {
    if (!KeptOverHandOver(entry.mode)) bytes += entry.off;
  }
  return bytes;
}

std::string TerminalModeStack::OnAfterHandOver() const {
  std::string bytes;
  for (const Entry& entry : modes_) {
    if (!KeptOverHandOver(entry.mode)) bytes += entry.on;
  }
  return bytes;
}

}  // namespace console
