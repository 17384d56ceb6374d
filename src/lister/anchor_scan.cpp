/*
 * Steps through the places in blocks and returns the earliest one where both anchors match, each
 * at its own offset. A block form tests all its places for either anchor, ANDs the two results and
 * takes the lowest hit; a rest too short for a block goes to a narrower form and in the end to
 * PlainTail, place by place. ScanAnchors looks up the fastest kind once and keeps that function,
 * while ScanAnchorsBy takes the kind from its caller.
 */
#include "lister/anchor_scan.h"

#include <bit>
#include <cstdint>

#include "dos/byte_blocks.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lister {
namespace {

using dos::FirstNonZeroByte;
using dos::kEveryByte;
using dos::LoadEight;

bool Matches(unsigned char byte, AnchorByte anchor) {
  return (byte | anchor.fold) == anchor.target;
}

bool BothAt(const unsigned char* data, std::size_t at, const AnchorPair& anchors) {
  return Matches(data[at + anchors.first_at], anchors.first) &&
         Matches(data[at + anchors.second_at], anchors.second);
}

// Bit 7 set in the bytes of the eight places from `data` where the anchor stands.
std::uint64_t EightHits(const unsigned char* data, AnchorByte anchor) {
  constexpr std::uint64_t kLow7 = 0x7F * kEveryByte;
  // A byte of `differ` is 0 exactly where the anchor matches. Adding 0x7F to its low seven bits
  // sets bit 7 unless they are all 0, and cannot carry into the next byte (0x7F + 0x7F = 0xFE).
  // With fold 0x20 and target 0x61, 'A' gives 0 and ends as 0x80, while 'b' gives 3, then 0x82,
  // and ends as 0.
  const std::uint64_t differ =
      (LoadEight(data) | anchor.fold * kEveryByte) ^ anchor.target * kEveryByte;
  return ~(((differ & kLow7) + kLow7) | differ | kLow7);
}

// A start already past `last` comes back unchanged, so a caller tests for a result greater than
// `last`.
std::size_t PlainTail(const unsigned char* data, std::size_t at, std::size_t last,
                      const AnchorPair& anchors) {
  while (at <= last && !BothAt(data, at, anchors)) ++at;
  return at;
}

std::size_t ScanPlain(const unsigned char* data, std::size_t from, std::size_t last,
                      const AnchorPair& anchors) {
  const auto hits = [&](std::size_t at) {
    return EightHits(data + at + anchors.first_at, anchors.first) &
           EightHits(data + at + anchors.second_at, anchors.second);
  };
  std::size_t at = from;
  // All 16 places from `at` must lie within `last`; the sums avoid last - 15, which would wrap for
  // a small unsigned `last`.
  for (; at + 16 <= last + 1; at += 16) {
    const std::uint64_t low = hits(at);
    const std::uint64_t high = hits(at + 8);
    if ((low | high) != 0) {
      return low != 0 ? at + FirstNonZeroByte(low) : at + 8 + FirstNonZeroByte(high);
    }
  }
  return PlainTail(data, at, last, anchors);
}

#if defined(__x86_64__)

__m128i Hits16(const unsigned char* data, AnchorByte anchor) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  return _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(anchor.fold))),
                        _mm_set1_epi8(static_cast<char>(anchor.target)));
}

std::size_t ScanSse2(const unsigned char* data, std::size_t from, std::size_t last,
                     const AnchorPair& anchors) {
  std::size_t at = from;
  for (; at + 16 <= last + 1; at += 16) {
    const auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(Hits16(data + at + anchors.first_at, anchors.first),
                                        Hits16(data + at + anchors.second_at, anchors.second))));
    // Bit n of the mask stands for place at + n, so the lowest set bit is the earliest place: 0x48
    // gives at + 3.
    if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
  }
  return PlainTail(data, at, last, anchors);
}

// The attribute confines AVX2 instructions to the functions that carry it, which may run only on a
// CPU that has them.
__attribute__((target("avx2"))) __m256i Hits32(const unsigned char* data, AnchorByte anchor) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
  return _mm256_cmpeq_epi8(_mm256_or_si256(bytes, _mm256_set1_epi8(static_cast<char>(anchor.fold))),
                           _mm256_set1_epi8(static_cast<char>(anchor.target)));
}

__attribute__((target("avx2"))) std::size_t ScanAvx2(const unsigned char* data, std::size_t from,
                                                     std::size_t last, const AnchorPair& anchors) {
  std::size_t at = from;
  for (; at + 32 <= last + 1; at += 32) {
    const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(
        _mm256_and_si256(Hits32(data + at + anchors.first_at, anchors.first),
                         Hits32(data + at + anchors.second_at, anchors.second))));
    if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
  }
  // At most 31 places are left: one more block of 16 at the most, then single places.
  return ScanSse2(data, at, last, anchors);
}

#endif

using Scan = std::size_t (*)(const unsigned char*, std::size_t, std::size_t, const AnchorPair&);

Scan ScanOf(dos::ScanKind kind) {
  switch (kind) {
#if defined(__x86_64__)
    case dos::ScanKind::Avx2: return ScanAvx2;
    case dos::ScanKind::Sse2: return ScanSse2;
#endif
    default: return ScanPlain;
  }
}

}  // namespace

AnchorByte MakeAnchorByte(unsigned char upper) {
  // `upper` must be upper-cased already: 'E' (0x45) gives target 0x65, which both cases meet under
  // the fold, but 'e' would get fold 0 and match only itself.
  if (upper >= 'A' && upper <= 'Z') return {0x20, static_cast<unsigned char>(upper | 0x20U)};
  return {0, upper};
}

std::size_t ScanAnchorsBy(dos::ScanKind kind, const unsigned char* data, std::size_t from,
                          std::size_t last, const AnchorPair& anchors) {
  return ScanOf(kind)(data, from, last, anchors);
}

std::size_t ScanAnchors(const unsigned char* data, std::size_t from, std::size_t last,
                        const AnchorPair& anchors) {
  // Called after every candidate: one call, not a choice among kinds.
  static const Scan fastest = ScanOf(dos::FastestScanKind());
  return fastest(data, from, last, anchors);
}

}  // namespace lister
