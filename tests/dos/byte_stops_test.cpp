// Every form of the byte-stop scan this CPU has, and the one reading uses, find the first stop
// wherever it stands: in the first or last lane of a step, across the 16-, 32- and 64-byte
// boundaries, in tails shorter than a block, from any alignment of the data, or nowhere;
// among bytes that share a stop's low four bits or the rest of its bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/byte_stops.h"

namespace {

using dos::ScanKind;
using dos::StopBytes;

std::vector<ScanKind> Kinds() {
  std::vector<ScanKind> kinds;
  for (const ScanKind kind : {ScanKind::Plain, ScanKind::Sse2, ScanKind::Avx2}) {
    if (dos::ScanKindAvailable(kind)) kinds.push_back(kind);
  }
  return kinds;
}

struct StopSet {
  StopBytes stops;
  std::string stop_bytes;
  std::string others;  // bytes the scan passes over
};

const StopSet kStopSets[] = {
    {StopBytes::CrOrEndOfText, "\r\x1A",
     std::string("\n\x1D\x8D\xFD\x2A\x9A\xDA\x0C\x0E\x19\x1B\x80x ", 14) + '\0'},
    {StopBytes::CrNulOrEndOfText, std::string("\r\x1A\0", 3),
     "\n\x1D\x8D\xFD\x2A\x9A\xDA\x10\x80\xF0\x01\x19x "},
    {StopBytes::NotNul, "\x01\x80\xFFx\r", std::string(1, '\0')},
};

// The data stands between stops, which the scan must not look at.
TEST(ByteStops, EveryFormFindsTheFirstStopWhereverItStands) {
  const std::vector<ScanKind> kinds = Kinds();
  const std::size_t sizes[] = {0,  1,  15, 16,  17,  31,  32,  33,  47, 63,
                               64, 65, 95, 127, 128, 129, 191, 200, 300};
  std::string buffer(32 + 300 + 1, '\0');
  for (const StopSet& set : kStopSets) {
    const auto other = [&](std::size_t at) { return set.others[at * 5 % set.others.size()]; };
    for (const std::size_t size : sizes) {
      for (std::size_t align = 0; align < 32; ++align) {
        buffer.assign(buffer.size(), set.stop_bytes[0]);
        const std::string_view text(buffer.data() + align, size);
        char* data = buffer.data() + align;
        for (std::size_t i = 0; i < size; ++i) data[i] = other(i);
        // A stop at each place (at size: none), and another behind it at the end.
        for (std::size_t stop = 0; stop <= size; ++stop) {
          if (stop < size) data[stop] = set.stop_bytes[stop % set.stop_bytes.size()];
          if (stop + 1 < size) data[size - 1] = set.stop_bytes[0];
          for (const ScanKind kind : kinds) {
            ASSERT_EQ(dos::FirstStopBy(kind, text, set.stops), stop)
                << "kind " << static_cast<int>(kind) << ", stops " << static_cast<int>(set.stops)
                << ", size " << size << ", aligned +" << align;
          }
          ASSERT_EQ(dos::FirstStop(text, set.stops), stop);
          for (std::size_t i = stop; i < size; ++i) data[i] = other(i);
        }
      }
    }
  }
}

}  // namespace
