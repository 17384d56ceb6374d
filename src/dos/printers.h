#pragma once
// The printer ports LPT1: to LPT3: on the host.
#include <string>
#include <string_view>

namespace dos {

// 1 to 3 for "LPT1:" to "LPT3:", 1 for "PRN:" (either case, the colon optional), else 0.
int PrinterPort(std::string_view name);

// An open printer port. The spooler reads text as UTF-8, so it gets the code page 437 text
// converted; a device, a file or a command gets the bytes as DOS sent them.
struct PrinterHandle {
  int handle;
  bool takes_utf8;
};

// A printer port: ZMT_LPTn (a path, appended to, or "|command"), else /dev/lp(n-1) when it
// exists, else for LPT1 the spooler `lp` when it is on the PATH. Raises 68 when there is no
// such port or it cannot be opened.
PrinterHandle OpenPrinter(int port);

// The CR LF a printer gets after every 80th printable character (code 32 and up) of a line,
// counted across the pieces the line is sent in.
class PrinterWrapping {
 public:
  // Appends the piece to `out`, with the CR LFs that fall inside it or right after it.
  void Append(std::string_view piece, std::string& out);

 private:
  int printable_ = 0;  // since the line's start or its last inserted CR LF
};

// What a printer receives for one line: the text with a CR LF after every 80th printable
// character, then CR LF.
std::string PrinterLine(std::string_view text);

}  // namespace dos
