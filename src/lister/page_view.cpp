#include "lister/page_view.h"

#include <cstdio>
#include <string_view>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/files.h"
#include "lister/configuration.h"
#include "lister/line_index.h"
#include "lister/row_text.h"
#include "lister/state.h"

namespace lister {

std::string PositionIndicator(int top_line, int column_offset) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d:%03d", top_line % 100000, column_offset % 1000);
  return text;
}

void ShowPage(Highlight highlight) {
  const ColourScheme scheme = Scheme();
  console::MouseHide();
  PositionAtLine(TopLine);
  RowTextBuilder row;
  for (int r = 1; r <= kPageRows; ++r) {
    const int line = TopLine + r - 1;
    row.Start();
    // Lines past the index are blank even if the file has grown since it was loaded.
    if (line < LineLimit && !dos::AtEndOfFile(FileNumber)) {
      // A row needs only the start of its line: skip the rest instead of reading it.
      if (!dos::ReadLine(FileNumber, row)) PositionAfterLine(line);
    }
    const std::string_view text = row.Complete();
    console::SetColours(r == 1 && highlight != Highlight::kNone ? 15 : 7, scheme.back);
    console::MoveCursor(r + 3, 1);
    console::WriteText(text.substr(ColumnOffset - 1, console::kColumns));
  }
  console::SetTextWindow();
  console::SetColours(15, scheme.back);
  console::MoveCursor(2, 71);
  console::WriteLine(PositionIndicator(TopLine, ColumnOffset));
  console::SetTextWindow(2, 24);
  console::MouseShow();
}

}  // namespace lister
