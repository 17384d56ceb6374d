#pragma once
// The bytes a printer gets for one line, by the rule itself: CR LF after each 80th byte from 32
// up, and at the end.
#include <string>
#include <string_view>

namespace zmt_test {

inline std::string PrinterBytes(std::string_view text) {
  std::string bytes;
  int printable = 0;
  for (const char c : text) {
    bytes += c;
    if (static_cast<unsigned char>(c) >= 32 && ++printable == 80) {
      bytes += "\r\n";
      printable = 0;
    }
  }
  return bytes + "\r\n";
}

}  // namespace zmt_test
