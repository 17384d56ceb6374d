#pragma once
// The lister's module state: one instance for the whole run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/files.h"

namespace lister {

// The index has room for lines 1 to 32767; 32766 lines is the largest file that loads.
inline constexpr int kLineIndexEntries = 32767;

extern std::string FileName;
extern std::int16_t FileNumber;
// Entry n (1-based; entry 0 unused) is the position of the first byte of line n. Positions
// are 64-bit so that lines beyond 2 GiB are found again.
extern std::vector<dos::FilePos> LineIndex;
inline dos::FilePos& LineStart(int n) { return LineIndex[static_cast<std::size_t>(n)]; }
extern std::int16_t LineLimit;
// Where the file's data ends: the read position after loading, for readers that skip the
// rest of the last line.
extern dos::FilePos EndPosition;
extern std::int16_t TopLine;
extern std::int16_t ColumnOffset;

extern std::int16_t ConfigValue5;
extern std::int16_t ConfigValue7;

extern std::string SearchText;
extern std::string LastSearchText;
extern std::int16_t SearchReturnLine;
extern std::int16_t SearchStartLine;

// The lister's mouse state: starts at 0, and without a driver keeps it.
extern std::int16_t MouseLeft;
extern std::int16_t MouseRight;
extern std::int16_t MouseX;
extern std::int16_t MouseY;

// Puts every variable back to its start value (tests run the lister more than once).
void ResetState();

}  // namespace lister
