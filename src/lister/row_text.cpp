#include "lister/row_text.h"

namespace lister {

void RowTextBuilder::Start() {
  text_.clear();
  // A TAB may pass the limit by 7 before the cut.
  text_.reserve(kRowTextLength + 8);
}

bool RowTextBuilder::Take(std::string_view piece) {
  for (const char c : piece) {
    if (text_.size() >= kRowTextLength) break;
    const auto code = static_cast<unsigned char>(c);
    if (code == 9) {
      text_.append(8, ' ');
    } else if (code == 10 || code == 11) {
      text_ += ' ';
    } else if (code >= 32) {
      text_ += c;
    }
  }
  return text_.size() < kRowTextLength;
}

const std::string& RowTextBuilder::Complete() {
  text_.resize(kRowTextLength, ' ');
  return text_;
}

}  // namespace lister
