/*
 * Converts text between UTF-8 and code page 437 one character at a time. Cp437 reads code points
 * with DecodeUtf8 and looks up a byte for each; Utf8 goes the other way and writes through
 * AppendUtf8. Input that does not fit is replaced or copied, not reported as a failure.
 */
#include "dos/codepage437.h"

#include "dos/utf8_reader.h"

namespace dos {

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  Utf8Reader reader;
  for (std::size_t at = pos; at < text.size(); ++at) {
    switch (reader.Take(static_cast<std::uint8_t>(text[at]))) {
      case Utf8Reader::Step::Character: pos = at + 1; return reader.code_point();
      case Utf8Reader::Step::Invalid: return std::nullopt;
      case Utf8Reader::Step::More: break;
    }
  }
  // The text ended inside a sequence; `pos` is still where the sequence began.
  return std::nullopt;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  // Enough for the whole result: each step takes at least one byte and adds exactly one.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (auto code = DecodeUtf8(utf8, pos)) {
      out.push_back(static_cast<char>(Cp437FromUnicode(*code).value_or('?')));
    } else {
      // Stepping by a single byte keeps the loop moving and lets decoding start again at the very
      // next byte.
      out.push_back(utf8[pos++]);
    }
  }
  return out;
}

// U+00FC takes the two-byte form: 0xC0 | 3 is 0xC3, and 0x80 | 0x3C is 0xBC.
void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

std::string Utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    AppendUtf8(out, byte < 128 ? byte : Cp437Glyph(byte));
  }
  return out;
}

}  // namespace dos
