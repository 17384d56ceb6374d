#pragma once
// The scans that reading passes a file's bytes with: where the first byte of a set stands. On
// x86-64 they run 16 bytes a step (SSE2, in every such CPU) or 32 (AVX2, where the CPU has
// it); the portable form of 16-byte blocks is kept for every other CPU, and the wide forms
// must agree with it.
#include <cstddef>
#include <string_view>

#include "dos/scan_kind.h"

namespace dos {

// The bytes a scan stops at.
enum class StopBytes {
  CrOrEndOfText,     // CR, byte 26
  CrNulOrEndOfText,  // CR, NUL, byte 26
  NotNul,            // any byte but NUL
};

// Where the first of the `stops` stands in `data`; its length when none does.
std::size_t FirstStop(std::string_view data, StopBytes stops);

// The same by the kind named, one this CPU has.
std::size_t FirstStopBy(ScanKind kind, std::string_view data, StopBytes stops);

}  // namespace dos
