#pragma once
#include <cstdint>

namespace console {

// One key without waiting: 0 when none, 1 to 255 a code page 437 character, 1000 + scan code
// for a key that sends none.
void ReadKeyCode(std::int16_t& key_code);

// Every key typed until now is dropped: those waiting in the type-ahead buffer and those still
// on their way from the terminal. Mouse reports are kept.
void DropTypeAhead();

}  // namespace console
