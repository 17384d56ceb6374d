#pragma once
// The mouse driver's services. Without a driver (MousePresent() != -1) every operation does
// nothing and MouseStatus leaves its four variables untouched.
#include <cstdint>

namespace console {

void MouseReset();
void MouseShow();
void MouseHide();
// left, right: 1 down, 0 up; x, y in driver units, 8 per character cell. Beyond 632 or 192
// the pointer is outside the 80 x 25 screen, on a larger terminal.
void MouseStatus(std::int16_t& left, std::int16_t& right, std::int16_t& x, std::int16_t& y);
void MouseSetPosition(std::int16_t& x, std::int16_t& y);
std::int16_t MousePresent();

// The character cell under a driver position: value / 8 + 1, rounded half to even.
std::int16_t MouseCell(std::int16_t units);

}  // namespace console
