#pragma once
// Sixteen bytes at a time, for the scans over a file's bytes (lines, printed lines, page rows):
// comparisons give a mask per block, of which only whether and where a lane is set counts.
// Eight at a time in one 64-bit word, for the search's portable steps.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dos {

using ByteBlock = unsigned char __attribute__((vector_size(16)));
inline constexpr std::size_t kByteBlock = sizeof(ByteBlock);

inline ByteBlock LoadBlock(const char* bytes) {
  ByteBlock block;
  std::memcpy(&block, bytes, kByteBlock);
  return block;
}

// True when any lane of `marks` (a comparison's result, or bytes) is not zero.
template <class Marks>
bool AnyMarked(Marks marks) {
  std::uint64_t halves[2];
  std::memcpy(halves, &marks, kByteBlock);
  return (halves[0] | halves[1]) != 0;
}

// The first lane of `marks` that is not zero; kByteBlock when none is.
template <class Marks>
std::size_t FirstMarked(Marks marks) {
  std::uint64_t halves[2];
  std::memcpy(halves, &marks, kByteBlock);
  if (halves[0] != 0) return static_cast<std::size_t>(__builtin_ctzll(halves[0]) / 8);
  if (halves[1] != 0) return 8 + static_cast<std::size_t>(__builtin_ctzll(halves[1]) / 8);
  return kByteBlock;
}

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;  // 1 in each byte of a word

inline std::uint64_t LoadEight(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Which of the eight bytes that `word` was loaded from is the first that is not 0 in it.
inline std::size_t FirstNonZeroByte(std::uint64_t word) {
  const int zeros =
      std::endian::native == std::endian::little ? std::countr_zero(word) : std::countl_zero(word);
  return static_cast<std::size_t>(zeros / 8);
}

}  // namespace dos
