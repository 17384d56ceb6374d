#pragma once
// Text whose every line names its number: "Zeile 00001", CR LF, "Zeile 00002", ...
#include <cstdio>
#include <string>

namespace zmt_test {

inline std::string NumberedLine(int n) {
  char line[24];
  std::snprintf(line, sizeof line, "Zeile %05d", n);
  return line;
}

inline std::string NumberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += NumberedLine(n) + "\r\n";
  return text;
}

}  // namespace zmt_test
