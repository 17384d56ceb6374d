#pragma once
// UTF-8 read a byte at a time, for text and for what is typed alike. Only the forms of
// RFC 3629 are characters: an overlong form, a surrogate or a code beyond U+10FFFF would let
// other bytes stand for one ("C0 80" for NUL, "E0 83 84" for Ä), so each is refused at the
// first byte that shows it. Constant-evaluated too: texts of the code are converted with it.
#include <cstdint>

namespace dos {

class Utf8Reader {
 public:
  enum class Step {
    Character,  // code_point() is complete
    More,       // the character goes on
    Invalid,    // the byte neither starts nor continues one; the reader starts afresh
  };

  constexpr Step Take(std::uint8_t byte) {
    if (bytes_left_ == 0) {
      if (byte < 0x80) {
        code_point_ = byte;
        return Step::Character;
      }
      if (byte < 0xC2 || byte > 0xF4) return Step::Invalid;
      bytes_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
      code_point_ = byte & (0x3F >> bytes_left_);
      // E0 and F0 would start overlong forms below A0 and 90, ED a surrogate from A0, F4 a
      // code beyond U+10FFFF from 90.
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

  constexpr char32_t code_point() const { return code_point_; }

 private:
  char32_t code_point_ = 0;
  int bytes_left_ = 0;
  // The range the next byte must be in; narrower than 80-BF only right after a lead byte.
  std::uint8_t lowest_ = 0x80;
  std::uint8_t highest_ = 0xBF;
};

}  // namespace dos
