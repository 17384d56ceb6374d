#include "lister/search_scan.h"

#include "dos/files.h"
#include "lister/dialog_input.h"
#include "lister/line_index.h"
#include "lister/search_line_matcher.h"
#include "lister/state.h"

namespace lister {

ScanResult ScanFromTopLine(std::string_view upper_text) {
  PositionAtLine(TopLine);
  LineMatcher matcher(upper_text);
  for (;;) {
    // Once per line, so that ESC stops even a search through very long lines at once.
    if (PollOptions(false) == OptionChoice::Escape) return ScanResult::Cancelled;
    if (TopLine == LineLimit) return ScanResult::NotFound;
    dos::ReadLine(FileNumber, matcher);
    if (matcher.Found()) return ScanResult::Found;
    ++TopLine;
  }
}

}  // namespace lister
