#include "lister/line_index.h"

#include <new>

#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "lister/state.h"

namespace lister {

bool CreateLineIndex() {
  try {
    // Entry 0 stays unused so that entry n is line n.
    LineIndex.assign(kLineIndexEntries + 1, 0);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void LoadLineIndex() {
  dos::SkipLine skip;
  int counter = 1;
  do {
    LineIndex[counter] = dos::FilePosition(FileNumber);
    dos::ReadLine(FileNumber, skip);
    // Tested after the read, so a file of exactly 32767 lines is refused as well.
    if (counter == kLineIndexEntries) dos::Service([] { dos::Fail(dos::error::kTooManyLines); });
    ++counter;
  } while (!dos::AtEndOfFile(FileNumber));
  LineLimit = static_cast<std::int16_t>(counter);
  EndPosition = dos::FilePosition(FileNumber);
}

void PositionAtLine(int n) { dos::SetFilePosition(FileNumber, LineIndex[n]); }

void PositionAfterLine(int n) {
  dos::SetFilePosition(FileNumber, n + 1 < LineLimit ? LineIndex[n + 1] : EndPosition);
}

}  // namespace lister
