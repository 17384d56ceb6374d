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
  bool data_left = true;  // once it has ended, the rows after it are blank without asking again
  for (int r = 1; r <= kPageRows; ++r) {
    const int line = TopLine + r - 1;
    row.Start();
    if (data_left) {
      // Past the index come the lines the file has gained since it was loaded; from the last
      // loaded line on, nothing recorded tells where a line ends now.
      const dos::FilePos start =
          line + 1 < LineLimit ? LineStart(line) : dos::FilePosition(FileNumber);
      // A row needs only the start of its line: the rest is skipped where it can be.
      const dos::LineRead read = dos::ReadLineIfAny(FileNumber, row);
      if (read == dos::LineRead::Stopped) PositionAfterLine(line, start);
      data_left = read != dos::LineRead::None;
    }
    const std::string_view text = row.Complete();
    console::SetColours(r == 1 && highlight != Highlight::kNone ? 15 : 7, scheme.back);
    console::MoveCursor(r + 3, 1);
    console::WriteText(dos::Cp437Text::FromBytes(
        text.substr(static_cast<std::size_t>(ColumnOffset - 1), console::kColumns)));
  }
  console::SetTextWindow();
  console::SetColours(15, scheme.back);
  console::MoveCursor(2, 71);
  console::WriteLine(dos::Cp437String::FromBytes(PositionIndicator(TopLine, ColumnOffset)));
  console::SetTextWindow(2, 24);
  console::MouseShow();
}

}  // namespace lister
