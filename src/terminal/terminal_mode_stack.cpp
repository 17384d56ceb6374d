/*
 * Keeps the modes in the order they went on and joins their strings on request, forwards to switch
 * on and backwards to switch off. Building these strings removes no entry, so On() can replay the
 * modes after a hand-over.
 */
#include "terminal/terminal_mode_stack.h"

#include <algorithm>

namespace console {
namespace {

bool KeptOverHandOver(TerminalMode mode) { return mode == TerminalMode::AlternateScreen; }

}  // namespace

void TerminalModeStack::SwitchOn(TerminalMode mode, std::string on, std::string off,
                                 std::string& out) {
  // One entry per mode: a repeated call sends nothing and keeps the first `off`.
  if (IsOn(mode)) return;
  out += on;
  modes_.push_back({mode, std::move(on), std::move(off)});
}

bool TerminalModeStack::IsOn(TerminalMode mode) const {
  return std::ranges::any_of(modes_, [mode](const Entry& entry) { return entry.mode == mode; });
}

std::string TerminalModeStack::Off() const {
  std::string bytes;
  // Reverse iterators, not views::reverse: clang 14 cannot build that with this library.
  for (auto entry = modes_.rbegin(); entry != modes_.rend(); ++entry) bytes += entry->off;
  return bytes;
}

std::string TerminalModeStack::On() const {
  std::string bytes;
  for (const Entry& entry : modes_) bytes += entry.on;
  return bytes;
}

std::string TerminalModeStack::OffForHandOver() const {
  std::string bytes;
  // With AlternateScreen, Look and Mouse on, this gives Mouse's `off`, then Look's.
  for (auto entry = modes_.rbegin(); entry != modes_.rend(); ++entry) {
    if (!KeptOverHandOver(entry->mode)) bytes += entry->off;
  }
  return bytes;
}

}  // namespace console
