#pragma once

namespace lister {

// S: asks for the text and searches from TopLine.
void StartSearch();
// W: searches for the last text from the line after TopLine; nothing before a first search.
void ContinueSearch();

}  // namespace lister
