#include "dos/printers.h"

#include <cstdint>

#include "dos/failure.h"
#include "dos/host.h"
#include "dos/name_matching.h"

namespace dos {
namespace {

constexpr int kPrinterWidth = 80;

// The handle a printer open gave; any failure to open a port is 68.
int Opened(int number, int handle) {
  if (number != 0) Fail(68);
  return handle;
}

}  // namespace

int PrinterPort(std::string_view name) {
  if (name.size() == 5 && name.back() == ':') name.remove_suffix(1);
  if (name.size() != 4 || !SameName(name.substr(0, 3), "LPT")) return 0;
  return name[3] >= '1' && name[3] <= '3' ? name[3] - '0' : 0;
}

int OpenPrinter(int port) {
  Host& host = TheHost();
  int handle = -1;
  const auto setting = host.Variable("ZMT_LPT" + std::to_string(port));
  if (setting && !setting->empty()) {
    const int number = setting->front() == '|' ? host.OpenCommand(setting->substr(1), handle)
                                               : host.OpenAppend(*setting, handle);
    return Opened(number, handle);
  }
  const std::string device = "/dev/lp" + std::to_string(port - 1);
  EntryInfo entry;
  if (host.Inspect(device, entry) == 0 && entry.kind != EntryKind::Missing) {
    const int number = host.OpenAppend(device, handle);
    return Opened(number, handle);
  }
  if (port == 1 && host.OnSearchPath("lp")) {
    const int number = host.OpenCommand("lp", handle);
    return Opened(number, handle);
  }
  Fail(68);
}

std::string PrinterLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + text.size() / kPrinterWidth * 2 + 2);
  int printable = 0;
  for (char c : text) {
    line.push_back(c);
    if (static_cast<std::uint8_t>(c) >= 32 && ++printable == kPrinterWidth) {
      line += "\r\n";
      printable = 0;
    }
  }
  line += "\r\n";
  return line;
}

}  // namespace dos
