/*
 * Asks the CPU about AVX2 once and keeps the answer; on x86-64 Plain and Sse2 need no test, and
 * elsewhere Plain alone is available.
 */
#include "dos/scan_kind.h"

namespace dos {
namespace {

#if defined(__x86_64__)
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

bool ScanKindAvailable(ScanKind kind) {
#if defined(__x86_64__)
  return kind != ScanKind::Avx2 || HasAvx2();
#else
  return kind == ScanKind::Plain;
#endif
}

ScanKind FastestScanKind() {
#if defined(__x86_64__)
  return HasAvx2() ? ScanKind::Avx2 : ScanKind::Sse2;
#else
  return ScanKind::Plain;
#endif
}

}  // namespace dos
