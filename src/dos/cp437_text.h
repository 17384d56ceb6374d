#pragma once
// Text as the screen holds it: code page 437 bytes. The code's own texts are UTF-8 literals
// converted when it is compiled ("Zurück"_cp437); other bytes become one only where their
// caller says they are code page 437 already. So no UTF-8 reaches the screen unconverted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "dos/cp437_glyphs.h"
#include "dos/utf8_reader.h"

namespace dos {

class Cp437Text {
 public:
  constexpr Cp437Text() = default;
  // Bytes that are code page 437 already: read from a file, typed, or built from such texts.
  static constexpr Cp437Text FromBytes(std::string_view cp437) { return Cp437Text(cp437); }
  constexpr std::string_view bytes() const { return bytes_; }

 private:
  explicit constexpr Cp437Text(std::string_view cp437) : bytes_(cp437) {}
  std::string_view bytes_;
};

// A text built at run time from code page 437 texts.
class Cp437String {
 public:
  Cp437String() = default;
  Cp437String(Cp437Text text) : bytes_(text.bytes()) {}
  static Cp437String FromBytes(std::string cp437) {
    Cp437String text;
    text.bytes_ = std::move(cp437);
    return text;
  }
  operator Cp437Text() const { return Cp437Text::FromBytes(bytes_); }
  const std::string& bytes() const { return bytes_; }

  Cp437String& operator+=(Cp437Text more) {
    bytes_ += more.bytes();
    return *this;
  }

 private:
  std::string bytes_;
};

inline Cp437String operator+(Cp437String text, Cp437Text more) { return text += more; }

// Called where a literal cannot be converted: not being constexpr, it stops the build there.
void LiteralIsNotUtf8();
void LiteralHasNoCodePage437Form();

// A UTF-8 literal in code page 437. A character that code page 437 lacks, or bytes that are
// not UTF-8, stop the build.
template <std::size_t N>
struct Cp437Literal {
  char bytes[N]{};
  std::size_t size = 0;

  consteval Cp437Literal(const char (&utf8)[N]) {
    Utf8Reader reader;
    Utf8Reader::Step step = Utf8Reader::Step::Character;
    for (std::size_t at = 0; at + 1 < N; ++at) {
      step = reader.Take(static_cast<std::uint8_t>(utf8[at]));
      if (step == Utf8Reader::Step::Invalid) LiteralIsNotUtf8();
      if (step == Utf8Reader::Step::More) continue;
      const auto byte = Cp437FromUnicode(reader.code_point());
      if (!byte) LiteralHasNoCodePage437Form();
      bytes[size++] = static_cast<char>(byte.value_or(0));
    }
    if (step == Utf8Reader::Step::More) LiteralIsNotUtf8();
  }
};

template <Cp437Literal literal>
consteval Cp437Text operator""_cp437() {
  return Cp437Text::FromBytes({literal.bytes, literal.size});
}

// A program's table of texts is one list, TEXT(name, UTF-8 literal) each: the table makes of
// it the named texts and kAll, the array of them all.
#define ZMT_CP437_TEXT_TABLE(LIST) \
  using dos::operator""_cp437;     \
  LIST(ZMT_NAMED_CP437_TEXT)       \
  inline constexpr dos::Cp437Text kAll[] = {LIST(ZMT_CP437_TEXT_VALUE)};
#define ZMT_NAMED_CP437_TEXT(name, utf8) inline constexpr dos::Cp437Text name = utf8##_cp437;
#define ZMT_CP437_TEXT_VALUE(name, utf8) name,

}  // namespace dos
