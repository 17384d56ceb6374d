/*
 * Puts a scripted backend under the console, so a test can run terminal code without a terminal.
 * The test queues keys and mouse events; each console poll moves entries from the front of that
 * one queue into Input(). Output is read back from the console's current screen, and bells are
 * counted here. Once the queue is empty, polls are counted until InputExhausted is thrown.
 */
#include "support/virtual_terminal.h"

#include <deque>
#include <variant>

#include "console/backend.h"
#include "console/console_state.h"
#include "support/console_reset.h"

namespace console {
namespace {

struct ScriptedKey {
  std::int16_t code;
};

using ScriptEntry = std::variant<ScriptedKey, MouseReport>;

// The order differs from that of SGR mouse reports, where 1 is the middle button.
MouseButton ButtonOf(int button) {
  if (button == 0) return MouseButton::Left;
  if (button == 1) return MouseButton::Right;
  return MouseButton::Middle;
}

const Cell& CellAt(int row, int column) { return CurrentScreen().At(row, column); }

}  // namespace

// The script is a timeline: a key poll takes the mouse events typed before its key along;
// a mouse poll takes one mouse event and never overtakes a key.
struct VirtualTerminal::State final : Backend {
  bool with_mouse;
  int idle_polls;
  int polls_after_script = 0;
  int bells = 0;
  std::deque<ScriptEntry> script;

  State(bool mouse, int polls) : with_mouse(mouse), idle_polls(polls) {}

  void Bell() override { ++bells; }

  bool ResetMouse() override { return with_mouse; }

  // A terminal shows the model at its polls and while work waits: a test sees there what a
  // user would.
  void Waiting() override { WriteLiveText(); }

  // Ignores the plan and returns at once. The live text is written first, so the screen is up to
  // date even when the poll throws.
  bool Poll(PollKind kind, const PollPlan&) override {
    WriteLiveText();
    return kind == PollKind::Key ? PollKey() : PollMouse();
  }

  // With press, release and a key queued, one poll delivers all three. Mouse events without a key
  // behind them still return true, though the poll counts as idle.
  bool PollKey() {
    bool arrived = false;
    while (!script.empty() && std::holds_alternative<MouseReport>(script.front())) {
      Input().Mouse(std::get<MouseReport>(script.front()));
      script.pop_front();
      arrived = true;
    }
    if (script.empty()) {
      CountIdlePoll();
      return arrived;
    }
    Input().Key(std::get<ScriptedKey>(script.front()).code);
    script.pop_front();
    return true;
  }

  bool PollMouse() {
    if (script.empty()) {
      CountIdlePoll();
      return false;
    }
    // A key in front holds back the mouse events behind it until a key poll takes it. The script
    // is not used up, so this is no idle poll.
    if (!std::holds_alternative<MouseReport>(script.front())) return false;
    Input().Mouse(std::get<MouseReport>(script.front()));
    script.pop_front();
    return true;
  }

  void CountIdlePoll() {
    // With idle_polls at 2, the third empty poll throws.
    if (++polls_after_script > idle_polls) throw InputExhausted{};
  }

  void Add(ScriptEntry entry) {
    script.push_back(entry);
    // New input starts the count afresh, so a test can catch InputExhausted, queue more and go on.
    polls_after_script = 0;
  }

  void AddMouse(MouseReport::Kind kind, int button, int row, int column) {
    Add(MouseReport{kind, ButtonOf(button), row, column});
  }
};

VirtualTerminal::VirtualTerminal(bool with_mouse, int idle_polls)
    : state_(std::make_unique<State>(with_mouse, idle_polls)) {
  ResetConsole();
  InstallBackend(state_.get());
}

VirtualTerminal::~VirtualTerminal() {
  // The console holds a plain pointer to the state, so it must be detached before state_ is
  // destroyed.
  InstallBackend(nullptr);
  ResetConsole();
}

void VirtualTerminal::PressKey(int key_code) {
  state_->Add(ScriptedKey{static_cast<std::int16_t>(key_code)});
}

void VirtualTerminal::Type(std::string_view cp437) {
  // Goes through unsigned char so that byte 0x84 becomes key 132 and not a negative code.
  for (char c : cp437) PressKey(static_cast<unsigned char>(c));
}

void VirtualTerminal::MousePress(int button, int row, int column) {
  state_->AddMouse(MouseReport::Kind::Press, button, row, column);
}

void VirtualTerminal::MouseRelease(int button, int row, int column) {
  state_->AddMouse(MouseReport::Kind::Release, button, row, column);
}

void VirtualTerminal::MouseMove(int row, int column) {
  // A motion report needs some button value; 0 merely fills the field.
  state_->AddMouse(MouseReport::Kind::Motion, 0, row, column);
}

void VirtualTerminal::Click(int row, int column) {
  // Key 0 is the barrier: mouse polls get nothing until a key poll has taken it, and the press
  // behind it is then left for a mouse poll.
  PressKey(0);
  MousePress(0, row, column);
  MouseRelease(0, row, column);
}

std::string VirtualTerminal::RowText(int row) const { return Text(row, 1, kColumns); }

std::string VirtualTerminal::Text(int row, int column, int length) const {
  std::string text;
  // Stops at the right edge: ten characters from column 78 give three.
  for (int c = column; c < column + length && c <= kColumns; ++c) {
    text += static_cast<char>(CellAt(row, c).character);
  }
  return text;
}

std::uint8_t VirtualTerminal::Attribute(int row, int column) const {
  return CellAt(row, column).attribute;
}

// Bits 0-3 of the attribute are the foreground, 4-6 the background and 7 the blink: 0x9E is 14 on
// 1, blinking.
int VirtualTerminal::Foreground(int row, int column) const { return Attribute(row, column) & 0x0F; }

int VirtualTerminal::Background(int row, int column) const {
  return (Attribute(row, column) >> 4) & 0x07;
}

bool VirtualTerminal::Blinking(int row, int column) const {
  return (Attribute(row, column) & 0x80) != 0;
}

int VirtualTerminal::CursorRow() const { return CurrentScreen().cursor_row; }
int VirtualTerminal::CursorColumn() const { return CurrentScreen().cursor_column; }
bool VirtualTerminal::CursorVisible() const { return CurrentScreen().cursor_visible; }
int VirtualTerminal::Bells() const { return state_->bells; }
// Qualified because a plain State would name the nested struct here.
int VirtualTerminal::MouseVisibility() const { return console::State().mouse_visibility; }

// Counts keys still in the script, the 0 of each Click included, not those already passed to
// Input().
int VirtualTerminal::KeysWaiting() const {
  int keys = 0;
  for (const ScriptEntry& entry : state_->script) {
    if (std::holds_alternative<ScriptedKey>(entry)) ++keys;
  }
  return keys;
}

}  // namespace console
