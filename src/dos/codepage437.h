#pragma once
// Texts inside both programs are code page 437 bytes; the host speaks UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dos/cp437_glyphs.h"

namespace dos {

// Decodes the UTF-8 sequence at `pos` and steps past it; none (and `pos` unchanged) when the
// bytes there are not UTF-8: a stray byte, an overlong form, a surrogate.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// UTF-8 to code page 437; characters without a code page 437 form become "?", bytes that are
// not UTF-8 are taken as code page 437 already. Where this loses the host's spelling,
// dos/host_spellings.h keeps it.
std::string Cp437(std::string_view utf8);

// Code page 437 to UTF-8; bytes below 128 stay as they are (control bytes included).
std::string Utf8(std::string_view cp437);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace dos
