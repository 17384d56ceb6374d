#include "lister/search.h"

#include <string>

#include "console/line_editor.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "dos/files.h"
#include "lister/dialog.h"
#include "lister/line_index.h"
#include "lister/line_matcher.h"
#include "lister/page_view.h"
#include "lister/screen_frame.h"
#include "lister/state.h"
#include "lister/texts.h"

namespace lister {

namespace {

constexpr std::int16_t kSearchTextMaximum = 60;

// The search's boxes show no text cursor, whoever left it on (the editor, a retry).
void HideTextCursor() { console::MoveCursor(kMessageRow, kTextColumn, 0); }

void Finish() {
  DrawScreenPart(ScreenPart::kButtonRow);
  console::MouseShow();
}

void ReportNotFound() {
  console::Beep();
  DrawScreenPart(ScreenPart::kDialogBox);
  console::MouseHide();
  HideTextCursor();
  WriteDialogText(
      text::kNotFoundFrom + console::NumberToText(SearchStartLine) + text::kNotFoundTail,
      text::kEscapeOption);
  console::MouseShow();
  WaitForOption(RetryOffer::kNone);
  SearchText = LastSearchText;
  TopLine = SearchReturnLine;
  ShowPage(Highlight::kNone);
}

// Entered with SearchText, TopLine and SearchStartLine set.
void RunSearch() {
  LastSearchText = SearchText;
  SearchText = UpperCase(SearchText);

  DrawScreenPart(ScreenPart::kDialogBox);
  HideTextCursor();
  WriteDialogText(
      text::kSearchingFrom + console::NumberToText(SearchStartLine) + text::kSearchingTail,
      text::kEscapeOption);
  console::MouseShow();

  switch (ScanFromTopLine(SearchText)) {
    case ScanResult::Found:
      SearchReturnLine = TopLine;
      SearchText = LastSearchText;
      ShowPage(Highlight::kFirstRow);
      break;
    case ScanResult::Cancelled:
      // SearchText stays upper-cased: the next search offers it so.
      TopLine = SearchReturnLine;
      ShowPage(Highlight::kNone);
      break;
    case ScanResult::NotFound: ReportNotFound(); break;
  }
  Finish();
}

}  // namespace

ScanResult ScanFromTopLine(std::string_view upper_text) {
  PositionAtLine(TopLine);
  LineMatcher matcher(upper_text);
  for (;;) {
    // Once per line, so that ESC stops even a search through very long lines at once.
    if (PollOptions(RetryOffer::kNone) == OptionChoice::Escape) return ScanResult::Cancelled;
    // A file cut short since it was loaded ends the search where its data ends.
    if (TopLine == LineLimit || dos::ReadLineIfAny(FileNumber, matcher) == dos::LineRead::None) {
      return ScanResult::NotFound;
    }
    if (matcher.Found()) return ScanResult::Found;
    ++TopLine;
  }
}

void StartSearch() {
  DrawScreenPart(ScreenPart::kDialogBox);
  DrawScreenPart(ScreenPart::kBannerLine);
  console::MouseHide();
  console::MoveCursor(kMessageRow, kTextColumn);
  console::SetColours(0, 7);
  console::WriteLine(text::kSearchPrompt);

  if (SearchText == console::kEditCancelled) SearchText = LastSearchText;
  console::EditLine(kOptionsRow, kTextColumn, SearchText, kSearchTextMaximum);
  ShowPage(Highlight::kNone);
  SearchReturnLine = TopLine;
  SearchStartLine = TopLine;
  if (SearchText == console::kEditCancelled) {
    Finish();
    return;
  }
  RunSearch();
}

void ContinueSearch() {
  if (LastSearchText.empty()) return;
  SearchText = LastSearchText;
  if (TopLine + 1 >= LineLimit) return;
  ++TopLine;
  SearchStartLine = TopLine;
  RunSearch();
}

}  // namespace lister
