#include "console/mouse.h"

#include <algorithm>

#include "console/backend.h"
#include "console/console_state.h"
#include "console/screen.h"

namespace console {
namespace {

constexpr int kUnitsPerCell = 8;

bool Present() { return State().mouse_present == -1; }

// Far outside the screen a cell is as good as any other outside it; the units must not wrap.
constexpr int kFarthestCell = 4096;

std::int16_t Units(int cell) {
  return static_cast<std::int16_t>(kUnitsPerCell * (std::min(cell, kFarthestCell) - 1));
}

// The program drew: a held button is repeating, and a wheel step waits for the next status.
void NoteDrawing() {
  Pacing().Drew();
  Buttons().Drew();
}

int CellOf(std::int16_t units, int cells) { return std::clamp<int>(MouseCell(units), 1, cells); }

}  // namespace

void MouseReset() {
  Buttons().Clear();
  State().mouse_visibility = -1;
  State().mouse_present = CurrentBackend().ResetMouse() ? -1 : 0;
}

void MouseShow() {
  if (!Present()) return;
  State().mouse_visibility = std::min(State().mouse_visibility + 1, 0);
  NoteDrawing();
}

void MouseHide() {
  if (!Present()) return;
  --State().mouse_visibility;
  NoteDrawing();
}

void MouseStatus(std::int16_t& left, std::int16_t& right, std::int16_t& x, std::int16_t& y) {
  Buttons().StatusPolled();
  PollBackend(PollKind::Mouse);
  if (!Present()) return;
  const MouseState state = Buttons().Take();
  left = state.left ? 1 : 0;
  right = state.right ? 1 : 0;
  x = Units(state.column);
  y = Units(state.row);
}

void MouseSetPosition(std::int16_t& x, std::int16_t& y) {
  if (Present()) Buttons().MoveTo(CellOf(y, kRows), CellOf(x, kColumns));
}

std::int16_t MousePresent() { return State().mouse_present; }

// In whole numbers: every poll of a print or a search takes two.
std::int16_t MouseCell(std::int16_t units) {
  const int eighths = units + 8;
  const int whole = eighths >> 3;  // rounded down, also below 0
  const int rest = eighths & 7;
  return static_cast<std::int16_t>(whole + (rest > 4 || (rest == 4 && (whole & 1) != 0)));
}

}  // namespace console
