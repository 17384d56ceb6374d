#pragma once
// A terminal without a terminal, for tests: scripted keys and mouse events go in, the screen
// model, the bell count and the mouse driver's view come out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

// Thrown by ReadKeyCode / MouseStatus when the script is used up and the program has polled
// `idle_polls` more times; lets a test take control back from an endless loop.
struct InputExhausted {};

class VirtualTerminal {
 public:
  // Installs itself as the console's terminal and resets the console (model, queues, mouse
  // driver state, MousePresent 0) for a fresh test. `with_mouse`: MouseReset finds a driver.
  explicit VirtualTerminal(bool with_mouse = true, int idle_polls = 1000);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  // Keys, in order. A key code as ReadKeyCode gives it (27, 132, 1072 ...).
  void PressKey(int key_code);
  // Each character of a code page 437 text as one key.
  void Type(std::string_view cp437);
  // A mouse button goes down or up at a screen cell (row, column from 1); 0 left, 1 right,
  // 2 middle.
  void MousePress(int button, int row, int column);
  void MouseRelease(int button, int row, int column);
  // The mouse moves without a button change.
  void MouseMove(int row, int column);
  // A left click while the program reads the mouse: a pass that finds no key comes first, so
  // the press reaches a status (a press that only key polls take in is for no one).
  void Click(int row, int column);

  // What the screen shows.
  std::string RowText(int row) const;  // 80 code page 437 bytes
  std::string Text(int row, int column, int length) const;
  std::uint8_t Attribute(int row, int column) const;
  int Foreground(int row, int column) const;  // 0-15
  int Background(int row, int column) const;  // 0-7
  bool Blinking(int row, int column) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const;
  int Bells() const;
  int MouseVisibility() const;  // the driver's counter: 0 shown, below 0 hidden
  int KeysWaiting() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace console
