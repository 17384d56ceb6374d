#pragma once
// The matcher's first filter: the places in a piece of a line where two of the text's
// characters both stand, a to z in either case. On x86-64 it runs 16 places a step (SSE2, in
// every such CPU) or 32 (AVX2, where the CPU has it); the plain form of 16 places in two
// 64-bit words is kept for every other CPU, and the wide forms must agree with it.
#include <cstddef>

#include "dos/scan_kind.h"

namespace lister {

// One of the text's characters, as the scan compares it: (byte | fold) == target.
struct AnchorByte {
  unsigned char fold;    // 0x20 for a letter, whose two cases differ only in that bit; else 0
  unsigned char target;  // the character, a letter in lower case
};

AnchorByte MakeAnchorByte(unsigned char upper);

// Two characters of the text and where they stand in it.
struct AnchorPair {
  std::size_t first_at;
  AnchorByte first;
  std::size_t second_at;
  AnchorByte second;
};

// The first place from `from` to `last` where both anchors stand; last + 1 where none is.
// Every byte data[place + anchor's offset] that it may read must be there.
std::size_t ScanAnchors(const unsigned char* data, std::size_t from, std::size_t last,
                        const AnchorPair& anchors);

// The same by the kind named, one this CPU has.
std::size_t ScanAnchorsBy(dos::ScanKind kind, const unsigned char* data, std::size_t from,
                          std::size_t last, const AnchorPair& anchors);

}  // namespace lister
