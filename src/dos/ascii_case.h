#pragma once
// Upper case where DOS leaves other letters alone (a command tail, a search): only a to z.

namespace dos {

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace dos
