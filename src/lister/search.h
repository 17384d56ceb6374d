#pragma once
#include <string_view>

namespace lister {

// S: asks for the text and searches from TopLine.
void StartSearch();
// W: searches for the last text from the line after TopLine; nothing before a first search.
void ContinueSearch();

// The reading loop of a search: the shown file line by line from TopLine, with the keyboard
// and the mouse polled before every line.
enum class ScanResult { Found, Cancelled, NotFound };

// Looks for `upper_text` (as UpperCase gives it) from TopLine on. Found: TopLine is the line
// that holds it. Not found: TopLine is LineLimit. Cancelled (ESC, or a click on the [ESC] of
// the options line in row 13): TopLine is the line that would have been read next.
ScanResult ScanFromTopLine(std::string_view upper_text);

}  // namespace lister
