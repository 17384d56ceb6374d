#include "dos/printers.h"

#include <cstdint>
#include <cstring>

#include "dos/byte_blocks.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/host.h"
#include "dos/name_matching.h"

namespace dos {
namespace {

constexpr int kPrinterWidth = 80;

// The bytes below 32 in a run of a printed line (at most 80 bytes; up to 256 the sums below
// stay within a byte): they are sent, but they are not printed characters. Block by block,
// each lane of `lanes` counting the bytes below 32 that it saw.
std::size_t ControlBytes(std::string_view text) {
  std::size_t count = 0;
  if (text.size() < kByteBlock) {
    for (const char c : text) count += static_cast<std::uint8_t>(c) < 32;
    return count;
  }
  ByteBlock lanes{};
  std::size_t at = 0;
  for (; at + kByteBlock <= text.size(); at += kByteBlock) {
    lanes -= reinterpret_cast<ByteBlock>(LoadBlock(text.data() + at) < 32);
  }
  if (at < text.size()) {
    // The last block of the text once more, without the lanes counted already.
    constexpr ByteBlock kLane{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const auto counted = static_cast<unsigned char>(at + kByteBlock - text.size());
    lanes -= reinterpret_cast<ByteBlock>((LoadBlock(text.data() + text.size() - kByteBlock) < 32) &
                                         (kLane >= counted));
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, kByteBlock);
  // The multiplication sums the bytes of a half into its highest byte.
  return ((halves[0] * kEveryByte) >> 56) + ((halves[1] * kEveryByte) >> 56);
}

// The handle a printer open gave; any failure to open a port is a port not installed.
PrinterHandle Opened(int number, int handle, bool takes_utf8 = false) {
  if (number != 0) Fail(error::kDeviceUnavailable);
  return {handle, takes_utf8};
}

}  // namespace

int PrinterPort(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() >= 4 && name.back() == ':') name.remove_suffix(1);
  if (SameName(name, "PRN")) return 1;
  if (name.size() != 4 || !SameName(name.substr(0, 3), "LPT")) return 0;
  return name[3] >= '1' && name[3] <= '3' ? name[3] - '0' : 0;
}

PrinterHandle OpenPrinter(int port) {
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
    return Opened(number, handle, true);
  }
  Fail(error::kDeviceUnavailable);
}

void PrinterWrapping::Append(std::string_view piece, std::string& out) {
  while (!piece.empty()) {
    // Up to the next CR LF: no more printable characters than are left on the printed line.
    const auto left = static_cast<std::size_t>(kPrinterWidth - printable_);
    const std::string_view run = piece.substr(0, left);
    out.append(run);
    piece.remove_prefix(run.size());
    printable_ += static_cast<int>(run.size() - ControlBytes(run));
    if (printable_ == kPrinterWidth) {
      out += "\r\n";
      printable_ = 0;
    }
  }
}

std::string PrinterLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + text.size() / kPrinterWidth * 2 + 2);
  PrinterWrapping wrapping;
  wrapping.Append(text, line);
  line += "\r\n";
  return line;
}

}  // namespace dos
