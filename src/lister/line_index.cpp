#include "lister/line_index.h"

#include <new>
#include <optional>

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
  int counter = 1;
  LineStart(counter) = dos::FilePosition(FileNumber);
  for (;;) {
    const std::optional<dos::FilePos> next = dos::NextLineStart(FileNumber);
    // Tested after the read, so a file of exactly 32767 lines is refused as well.
    if (counter == kLineIndexEntries) dos::Service([] { dos::Fail(dos::error::kTooManyLines); });
    ++counter;
    if (!next) break;
    LineStart(counter) = *next;
  }
  LineLimit = static_cast<std::int16_t>(counter);
  EndPosition = dos::FilePosition(FileNumber);
}

void PositionAtLine(int n) { dos::SetFilePosition(FileNumber, LineStart(n)); }

void PositionAfterLine(int n, dos::FilePos start) {
  if (n + 1 < LineLimit) {
    dos::SetFilePosition(FileNumber, LineStart(n + 1));
    return;
  }
  if (n + 1 == LineLimit) {
    dos::SetFilePosition(FileNumber, EndPosition);
    if (dos::AtEndOfFile(FileNumber)) return;
  }
  dos::SetFilePosition(FileNumber, start);
  dos::SkipLine rest;
  dos::ReadLineIfAny(FileNumber, rest);
}

}  // namespace lister
