/*
 * Finds the first stop byte in a run of data and returns its index, or the data's size when there
 * is none. The set of stops is a template parameter, so the inner loops do not branch on it, and a
 * table per scan kind is indexed by the StopBytes value. The scans test a large step at once by
 * joining the marks of its blocks, and look for the exact byte only when something is marked.
 * Smaller blocks and then a tail cover what is left.
 */
#include "dos/byte_stops.h"

#include <array>
#include <bit>
#include <cstdint>

#include "dos/byte_blocks.h"
#include "dos/channels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dos {
namespace {

template <StopBytes kStops>
bool IsStop(char c) {
  if constexpr (kStops == StopBytes::CrOrEndOfText) {
    return c == '\r' || c == kEndOfText;
  } else if constexpr (kStops == StopBytes::CrNulOrEndOfText) {
    return c == '\r' || c == '\0' || c == kEndOfText;
  } else {
    return c != '\0';
  }
}

// Begins at `at`, so a block scan can hand over its tail; bytes before it must already be known to
// hold no stop.
template <StopBytes kStops>
std::size_t StopByByte(const char* bytes, std::size_t at, std::size_t size) {
  while (at < size && !IsStop<kStops>(bytes[at])) ++at;
  return at;
}

template <StopBytes kStops>
auto BlockStops(ByteBlock block) {
  if constexpr (kStops == StopBytes::CrOrEndOfText) {
    return (block == '\r') | (block == kEndOfText);
  } else if constexpr (kStops == StopBytes::CrNulOrEndOfText) {
    return (block == '\r') | (block == 0) | (block == kEndOfText);
  } else {
    return block != 0;
  }
}

constexpr std::size_t kPlainStep = 4 * kByteBlock;

template <StopBytes kStops>
std::size_t FirstStopPlain(const char* bytes, std::size_t size) {
  std::size_t at = 0;
  for (; at + kPlainStep <= size; at += kPlainStep) {
    if (AnyMarked(BlockStops<kStops>(LoadBlock(bytes + at)) |
                  BlockStops<kStops>(LoadBlock(bytes + at + kByteBlock)) |
                  BlockStops<kStops>(LoadBlock(bytes + at + 2 * kByteBlock)) |
                  BlockStops<kStops>(LoadBlock(bytes + at + 3 * kByteBlock)))) {
      // `at` still points to the start of this step, so the loop below finds which of its four
      // blocks holds the stop.
      break;
    }
  }
  for (; at + kByteBlock <= size; at += kByteBlock) {
    const auto found = BlockStops<kStops>(LoadBlock(bytes + at));
    if (AnyMarked(found)) return at + FirstMarked(found);
  }
  return StopByByte<kStops>(bytes, at, size);
}

#if defined(__x86_64__)

// Each wide form ends with one block that overlaps the bytes it has passed (they hold no stop)
// when fewer than a block are left, so that only data shorter than a block goes byte by byte.

std::size_t FirstSet(std::uint64_t mask) {
  return static_cast<std::size_t>(std::countr_zero(mask));
}

template <StopBytes kStops>
__m128i Stops16(const char* bytes) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i nul = _mm_setzero_si128();
  if constexpr (kStops == StopBytes::NotNul) {
    // SSE2 has no "not equal" for bytes, so the comparison with zero is done twice: a zero byte
    // becomes 0xFF and then 0, any other byte 0 and then 0xFF.
    return _mm_cmpeq_epi8(_mm_cmpeq_epi8(block, nul), nul);
  } else {
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(block, _mm_set1_epi8(kEndOfText)));
    if constexpr (kStops == StopBytes::CrNulOrEndOfText) {
      return _mm_or_si128(ends, _mm_cmpeq_epi8(block, nul));
    } else {
      return ends;
    }
  }
}

std::uint64_t Mask16(__m128i stops) { return static_cast<std::uint16_t>(_mm_movemask_epi8(stops)); }

template <StopBytes kStops>
std::size_t FirstStopSse2(const char* bytes, std::size_t size) {
  // The last load starts at size - 16, which would lie before the data if it were shorter than a
  // block.
  if (size < 16) return StopByByte<kStops>(bytes, 0, size);
  std::size_t at = 0;
  for (; at + 64 <= size; at += 64) {
    const __m128i first = Stops16<kStops>(bytes + at);
    const __m128i second = Stops16<kStops>(bytes + at + 16);
    const __m128i third = Stops16<kStops>(bytes + at + 32);
    const __m128i fourth = Stops16<kStops>(bytes + at + 48);
    if (Mask16(_mm_or_si128(_mm_or_si128(first, second), _mm_or_si128(third, fourth))) != 0) {
      // Bit n of the joined mask stands for byte at + n: a stop at byte 5 of the third block sets
      // bit 37.
      return at + FirstSet(Mask16(first) | Mask16(second) << 16 | Mask16(third) << 32 |
                           Mask16(fourth) << 48);
    }
  }
  for (; at + 16 <= size; at += 16) {
    if (const std::uint64_t mask = Mask16(Stops16<kStops>(bytes + at)); mask != 0) {
      return at + FirstSet(mask);
    }
  }
  // With 40 bytes the loop ends at 32 and this load covers 24 to 39; a stop at 34 sets bit 10, and
  // 24 + 10 gives 34 again.
  const std::uint64_t mask = Mask16(Stops16<kStops>(bytes + size - 16));
  return mask != 0 ? size - 16 + FirstSet(mask) : size;
}

template <StopBytes kStops>
__attribute__((target("avx2"))) __m256i Stops32(const char* bytes) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i nul = _mm256_setzero_si256();
  if constexpr (kStops == StopBytes::NotNul) {
    return _mm256_cmpeq_epi8(_mm256_cmpeq_epi8(block, nul), nul);
  } else {
    // No two stops share their low four bits: by them a byte looks up the one stop it may be,
    // and is a stop when it is that one. A byte of 128 or more looks up 0 (and is not 0); no
    // byte below 128 is 128.
    constexpr char kNone = static_cast<char>(0x80);
    // Where NUL is no stop, a zero byte looks up 0x80 here and so does not match itself.
    constexpr char kNul = kStops == StopBytes::CrNulOrEndOfText ? 0 : kNone;
    // The shuffle looks up within each 16-byte half separately, so the sixteen entries stand
    // twice. A byte of 29 has low bits 13, looks up CR (13) and differs from it, so it is no stop.
    const __m256i table = _mm256_setr_epi8(
        kNul, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kEndOfText, kNone,
        kNone, '\r', kNone, kNone, kNul, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
        kNone, kEndOfText, kNone, kNone, '\r', kNone, kNone);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, block), block);
  }
}

// The cast to 32 bits comes before the widening: with its top bit set the int is negative, and its
// sign would otherwise fill the upper half and mark bytes of the next block.
__attribute__((target("avx2"))) std::uint64_t Mask32(__m256i stops) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(stops));
}

template <StopBytes kStops>
__attribute__((target("avx2"))) std::size_t FirstStopAvx2(const char* bytes, std::size_t size) {
  if (size < 32) return FirstStopSse2<kStops>(bytes, size);
  // With the first 32 bytes known to hold no stop, the scan may go on from any offset up to 32.
  // Data starting 8 bytes past a boundary goes on at 24, data on a boundary at 32.
  if (const std::uint64_t mask = Mask32(Stops32<kStops>(bytes)); mask != 0) return FirstSet(mask);
  // From the next 32-byte boundary on, over bytes passed already: no load splits a cache line.
  std::size_t at = 32 - reinterpret_cast<std::uintptr_t>(bytes) % 32;
  for (; at + 128 <= size; at += 128) {
    const __m256i first = Stops32<kStops>(bytes + at);
    const __m256i second = Stops32<kStops>(bytes + at + 32);
    const __m256i third = Stops32<kStops>(bytes + at + 64);
    const __m256i fourth = Stops32<kStops>(bytes + at + 96);
    if (Mask32(_mm256_or_si256(_mm256_or_si256(first, second), _mm256_or_si256(third, fourth))) !=
        0) {
      // Four masks make 128 bits, two words' worth. The lower 64 bytes are looked at first, so
      // that the earliest stop wins; when they have none, the upper mask cannot be zero.
      if (const std::uint64_t low = Mask32(first) | Mask32(second) << 32; low != 0) {
        return at + FirstSet(low);
      }
      return at + 64 + FirstSet(Mask32(third) | Mask32(fourth) << 32);
    }
  }
  for (; at + 32 <= size; at += 32) {
    if (const std::uint64_t mask = Mask32(Stops32<kStops>(bytes + at)); mask != 0) {
      return at + FirstSet(mask);
    }
  }
  const std::uint64_t mask = Mask32(Stops32<kStops>(bytes + size - 32));
  return mask != 0 ? size - 32 + FirstSet(mask) : size;
}

#endif

using Scan = std::size_t (*)(const char* bytes, std::size_t size);
// By StopBytes, in its order.
using Scans = std::array<Scan, 3>;

constexpr Scans kPlainScans{FirstStopPlain<StopBytes::CrOrEndOfText>,
                            FirstStopPlain<StopBytes::CrNulOrEndOfText>,
                            FirstStopPlain<StopBytes::NotNul>};
#if defined(__x86_64__)
constexpr Scans kSse2Scans{FirstStopSse2<StopBytes::CrOrEndOfText>,
                           FirstStopSse2<StopBytes::CrNulOrEndOfText>,
                           FirstStopSse2<StopBytes::NotNul>};
constexpr Scans kAvx2Scans{FirstStopAvx2<StopBytes::CrOrEndOfText>,
                           FirstStopAvx2<StopBytes::CrNulOrEndOfText>,
                           FirstStopAvx2<StopBytes::NotNul>};
#endif

const Scans& ScansOf(ScanKind kind) {
  switch (kind) {
#if defined(__x86_64__)
    case ScanKind::Avx2: return kAvx2Scans;
    case ScanKind::Sse2: return kSse2Scans;
#endif
    // Outside x86-64 each kind ends here, so the portable scan answers for the others too.
    default: return kPlainScans;
  }
}

}  // namespace

// Runs the kind asked for without testing the processor, so the caller must ask for Avx2 only
// where AVX2 is present.
std::size_t FirstStopBy(ScanKind kind, std::string_view data, StopBytes stops) {
  return ScansOf(kind)[static_cast<std::size_t>(stops)](data.data(), data.size());
}

std::size_t FirstStop(std::string_view data, StopBytes stops) {
  // The table is chosen at the first call and kept, so later calls cost only the lookup and an
  // indirect call.
  static const Scans& fastest = ScansOf(FastestScanKind());
  return fastest[static_cast<std::size_t>(stops)](data.data(), data.size());
}

}  // namespace dos
