#pragma once
// UTF-8 read a byte at a time, for text and for what is typed alike. Only the forms of
// RFC 3629 are characters: an overlong form, a surrogate or a code beyond U+10FFFF would let
// other bytes stand for one ("C0 80" for NUL, "E0 83 84" for Ä), so each is refused at the
// first byte that shows it.
#include <cstdint>

namespace dos {

class Utf8Reader {
 public:
  enum class Step {
    Character,  // code_point() is complete
    More,       // the character goes on
    Invalid,    // the byte neither starts nor continues one; the reader starts afresh
  };

  Step Take(std::uint8_t byte);
  char32_t code_point() const { return code_point_; }

 private:
  char32_t code_point_ = 0;
  int bytes_left_ = 0;
  // The range the next byte must be in; narrower than 80-BF only right after a lead byte.
  std::uint8_t lowest_ = 0x80;
  std::uint8_t highest_ = 0xBF;
};

}  // namespace dos
