// Every form of the byte-stop scan against a plain model: the first byte of the set, from any
// start in the bytes.
//
// Header: [0] the set of stops (by StopBytes, modulo their number), [1] how many bytes at the
// front the scan leaves out (modulo 64: every alignment of the data).
#include <cstdint>
#include <string_view>

#include "dos/byte_stops.h"
#include "fuzz_input.h"

namespace {

bool IsStop(char c, dos::StopBytes stops) {
  switch (stops) {
    case dos::StopBytes::CrOrEndOfText: return c == '\r' || c == 26;
    case dos::StopBytes::CrNulOrEndOfText: return c == '\r' || c == 26 || c == '\0';
    case dos::StopBytes::NotNul: return c != '\0';
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 2);
  const auto stops = static_cast<dos::StopBytes>(input.Choice(0) % 3);
  const std::string_view bytes =
      input.rest().substr(std::min<std::size_t>(input.Choice(1) % 64, input.rest().size()));
  std::size_t model = 0;
  while (model < bytes.size() && !IsStop(bytes[model], stops)) ++model;
  for (const auto kind : {dos::ScanKind::Plain, dos::ScanKind::Sse2, dos::ScanKind::Avx2}) {
    if (dos::ScanKindAvailable(kind) && dos::FirstStopBy(kind, bytes, stops) != model) {
      zmt_fuzz::Broken("a byte-stop scan differs from the model", bytes);
    }
  }
  if (dos::FirstStop(bytes, stops) != model) {
    zmt_fuzz::Broken("the byte-stop scan reading uses differs from the model", bytes);
  }
  return 0;
}
