#pragma once
// The reading loop of a search: the shown file line by line from TopLine, with the keyboard
// and the mouse polled before every line.
#include <string_view>

namespace lister {

enum class ScanResult { Found, Cancelled, NotFound };

// Looks for `upper_text` (as UpperCase gives it) from TopLine on. Found: TopLine is the line
// that holds it. Not found: TopLine is LineLimit. Cancelled (ESC, or a click on the [ESC] of
// the options line in row 13): TopLine is the line that would have been read next.
ScanResult ScanFromTopLine(std::string_view upper_text);

}  // namespace lister
