#pragma once
// The mouse as the driver reports it, made from the reports a terminal sends. A press stays
// down until its release, wherever that is reported, and every change of a button waits until
// at least one status has seen the one before it, so a short click is never lost and two
// clicks never merge, even when they arrive in one read. Positions are terminal cells: beyond
// row 25 or column 80 the pointer is outside the screen and on nothing of it. The middle
// button is never reported.
//
// Whom a press is for: a DOS driver asked after a click reports the button up, so a press
// counts only for a program that is reading the mouse when it arrives. The program reads the
// mouse from a status on, for as long as it polls the keyboard at most once before the next
// status: a loop that polls both (the command loop, every dialog, search, printing) reads it;
// the line editor, a box that waits for keys only, and the first poll after start-up and
// loading (before any status) read the keyboard alone. The rule lives here, beside the held
// states it guards, because it is told only by the order of the program's polls, whichever
// backend delivers the reports. At a key poll that reads the keyboard alone, the presses and
// wheel notches no status has seen yet are dropped, and so are those arriving until the next
// status; a release still ends a press that counted, and goes with a press that was dropped.
// A report arrives when the backend reads its bytes, however late they are decoded: a click
// read in one go with a key typed during loading is as old as the key.
//
// A wheel notch counts as three presses of cursor up or down where the program reads the
// mouse. The steps reach the program as keys, one per key poll, and only at a key poll that
// follows a status with nothing drawn in between: the first key poll of the line editor
// follows the drawing of its box, so a notch never becomes a key of the editor. Notches
// outside the screen do nothing.
//
// While the screen is hidden (the terminal is too small), the mouse does nothing: held
// buttons are let go, reports are dropped.
#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

enum class MouseButton { Left, Middle, Right };

struct MouseReport {
  enum class Kind { Press, Release, Motion, WheelUp, WheelDown };
  Kind kind = Kind::Motion;
  MouseButton button = MouseButton::Left;
  int row = 1;     // from 1; outside the screen beyond 25
  int column = 1;  // from 1; outside the screen beyond 80
};

struct MouseState {
  bool left = false;
  bool right = false;
  int row = 1;
  int column = 1;
};

class MouseButtons {
 public:
  void Add(const MouseReport& report);

  // The program's polls, each told before the backend's poll of its kind.
  void KeyboardPolled();
  void StatusPolled();
  // The program hid or showed the mouse cursor, as it does around drawing.
  void Drew() { drew_ = true; }
  // The backend read input: the reports it decodes from it arrive now.
  void InputRead() { read_while_keyboard_alone_ = ReadsKeyboardAlone(); }

  // The state one status call sees; reports that may take effect are applied first.
  MouseState Take();
  // The cursor key of one wheel step for this key poll; 0 when none is due.
  std::int16_t TakeWheelKey();
  // A button is down and no report waits to change it.
  bool Held() const { return count_ == 0 && (state_.left || state_.right); }
  // A report waits for the next status, or a wheel step for a key poll, and the program is
  // reading the mouse: a loop that reads the keyboard alone makes no status to take them.
  bool Waiting() const { return (count_ != 0 || wheel_steps_ != 0) && !ReadsKeyboardAlone(); }

  void ShowScreen(bool shown);
  void MoveTo(int row, int column);
  void Clear();

 private:
  bool Apply(const MouseReport& report);  // false: the report must wait for the next status
  bool ReadsKeyboardAlone() const { return key_polls_ > 1; }
  bool ArrivedForNoOne() const { return ReadsKeyboardAlone() || read_while_keyboard_alone_; }
  bool Drops(const MouseReport& report);  // a press that does not count, or its release
  void DropUnseen();
  void Queue(const MouseReport& report);

  // Reports not yet applied, oldest first; a full queue merges motion and drops the rest.
  static constexpr std::size_t kCapacity = 64;
  std::array<MouseReport, kCapacity> queue_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  MouseState state_;
  bool left_unseen_ = false;  // changed since the last status
  bool right_unseen_ = false;
  bool left_dropped_ = false;  // its press did not count: so does not its release
  bool right_dropped_ = false;

  // Key polls since the last status; before any status the next one reads the keyboard alone.
  int key_polls_ = 1;
  bool drew_ = false;                       // since the last status
  bool read_while_keyboard_alone_ = false;  // the input decoded now
  int wheel_steps_ = 0;                     // cursor steps due: up below 0, down above
  bool screen_shown_ = true;
};

}  // namespace console
