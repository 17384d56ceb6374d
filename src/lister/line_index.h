#pragma once
#include "dos/files.h"

namespace lister {

// Creates LineIndex with every entry 0; false when the memory cannot be had.
bool CreateLineIndex();

// Reads the shown file once and records where every line starts; sets LineLimit and
// EndPosition. An empty file raises 62, a file of 32767 lines or more 255.
void LoadLineIndex();

// Positions the shown file at the start of line n (1 to LineLimit - 1).
void PositionAtLine(int n);

// After a read of line n (from 1, also past the index) that stopped inside it, starting at
// `start`: positions the shown file where reading it whole would have left it. That is the
// start of line n + 1, or the end of the data after the last line; where the file has grown
// since it was loaded, nothing recorded says so, and the line is passed over from `start`.
void PositionAfterLine(int n, dos::FilePos start);

}  // namespace lister
