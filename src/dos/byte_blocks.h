#pragma once
// Sixteen bytes at a time, for the scans over a file's bytes (lines, printed lines, page rows):
// comparisons give a mask per block, of which only whether and where a lane is set counts.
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

}  // namespace dos
