#pragma once
// The modes switched on in the terminal, each with the bytes that switch it off again, so that
// every way out (leaving, handing the terminal to a program, a signal) undoes exactly what was
// done, newest first.
#include <string>
#include <vector>

namespace console {

enum class TerminalMode {
  AlternateScreen,  // stays over a hand-over: the program's screen waits behind the child's
  Look,             // colours and cursor visibility as the frames left them
  Mouse,            // mouse reporting
};

class TerminalModeStack {
 public:
  // Appends `on` to `out` and remembers `off`; a mode that is on already stays as it is.
  void SwitchOn(TerminalMode mode, std::string on, std::string off, std::string& out);
  bool IsOn(TerminalMode mode) const;

  // Every mode switched off, and all switched on again (after a stop or a started program).
  std::string Off() const;
  std::string On() const;
  // What a program started meanwhile must not find, switched off.
  std::string OffForHandOver() const;

 private:
  struct Entry {
    TerminalMode mode;
    std::string on;
    std::string off;
  };
  std::vector<Entry> modes_;  // in the order switched on
};

}  // namespace console
