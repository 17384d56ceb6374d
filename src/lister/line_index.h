#pragma once

namespace lister {

// Creates LineIndex with every entry 0; false when the memory cannot be had.
bool CreateLineIndex();

// Reads the shown file once and records where every line starts; sets LineLimit and
// EndPosition. An empty file raises 62, a file of 32767 lines or more 255.
void LoadLineIndex();

// Positions the shown file at the start of line n (1 to LineLimit - 1).
void PositionAtLine(int n);

// Positions the shown file where reading line n whole would leave it: at the start of line
// n + 1, or at the end of the data after the last line.
void PositionAfterLine(int n);

}  // namespace lister
