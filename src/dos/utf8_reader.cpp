#include "dos/utf8_reader.h"

namespace dos {

Utf8Reader::Step Utf8Reader::Take(std::uint8_t byte) {
  if (bytes_left_ == 0) {
    if (byte < 0x80) {
      code_point_ = byte;
      return Step::Character;
    }
    if (byte < 0xC2 || byte > 0xF4) return Step::Invalid;
    bytes_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    code_point_ = byte & (0x3F >> bytes_left_);
    // E0 and F0 would start overlong forms below A0 and 90, ED a surrogate from A0, F4 a code
    // beyond U+10FFFF from 90.
    lowest_ = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
    highest_ = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
    return Step::More;
  }
  if (byte < lowest_ || byte > highest_) {
    bytes_left_ = 0;
    return Step::Invalid;
  }
  lowest_ = 0x80;
  highest_ = 0xBF;
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  return --bytes_left_ == 0 ? Step::Character : Step::More;
}

}  // namespace dos
