// The wide forms of the anchor scan against the plain one: the same first place for any line,
// any two anchors and any start.
//
// Header: [0] and [1] the two anchors' characters (upper-cased as a search text is), [2] and
// [3] their offsets in the text (0 to 15), [4] where the scan starts.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "lister/anchor_scan.h"
#include "lister/line_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 5);
  const std::string_view line = input.rest();
  const auto upper = [](int c) {
    return static_cast<unsigned char>(lister::UpperCase(std::string(1, static_cast<char>(c)))[0]);
  };
  const lister::AnchorPair anchors{static_cast<std::size_t>(input.Choice(2) % 16),
                                   lister::MakeAnchorByte(upper(input.Choice(0))),
                                   static_cast<std::size_t>(input.Choice(3) % 16),
                                   lister::MakeAnchorByte(upper(input.Choice(1)))};
  const std::size_t reach = std::max(anchors.first_at, anchors.second_at);
  if (line.size() <= reach) return 0;
  const std::size_t last = line.size() - 1 - reach;
  const std::size_t from = std::min<std::size_t>(input.Choice(4), last + 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t plain = lister::ScanAnchorsBy(dos::ScanKind::Plain, bytes, from, last, anchors);
  for (const auto kind : {dos::ScanKind::Sse2, dos::ScanKind::Avx2}) {
    if (dos::ScanKindAvailable(kind) &&
        lister::ScanAnchorsBy(kind, bytes, from, last, anchors) != plain) {
      zmt_fuzz::Broken("a wide anchor scan differs from the plain one", line);
    }
  }
  return 0;
}
