#pragma once
// How wide the scans over a file's bytes and a line's text step: in portable 16-byte blocks
// (every CPU), 16 bytes with SSE2 (every x86-64 CPU) or 32 with AVX2 (where the CPU has it).
// The wide kinds must agree with the portable one.
namespace dos {

enum class ScanKind { Plain, Sse2, Avx2 };

// False when this CPU has not got it.
bool ScanKindAvailable(ScanKind kind);
// The widest this CPU has.
ScanKind FastestScanKind();

}  // namespace dos
