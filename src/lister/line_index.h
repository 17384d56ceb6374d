#pragma once

namespace lister {

// Reads the shown file once and records where every line starts; sets LineLimit and
// EndPosition. An empty file raises 62, a file of 32767 lines or more 255.
void LoadLineIndex();

// Positions the shown file at the start of line n (1 to LineLimit - 1).
void PositionAtLine(int n);

}  // namespace lister
