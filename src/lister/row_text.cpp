#include "lister/row_text.h"

#include "dos/byte_blocks.h"

namespace lister {
namespace {

// How many bytes at the start of `piece` the row drops (control characters other than TAB,
// LF and VT), passed over in whole blocks: a line of a gigabyte of them costs one scan.
std::size_t DroppedBytes(std::string_view piece) {
  std::size_t at = 0;
  for (; at + dos::kByteBlock <= piece.size(); at += dos::kByteBlock) {
    const dos::ByteBlock block = dos::LoadBlock(piece.data() + at);
    const auto shown = (block >= 32) | (block - 9 < 3);
    if (dos::AnyMarked(shown)) return at + dos::FirstMarked(shown);
  }
  while (at < piece.size()) {
    const auto code = static_cast<unsigned char>(piece[at]);
    if (code >= 32 || (code >= 9 && code <= 11)) break;
    ++at;
  }
  return at;
}

}  // namespace

void RowTextBuilder::Start() {
  text_.clear();
  // A TAB may pass the limit by 7 before the cut.
  text_.reserve(kRowTextLength + 8);
}

bool RowTextBuilder::Take(std::string_view piece) {
  std::size_t at = 0;
  while (at < piece.size() && text_.size() < kRowTextLength) {
    const auto code = static_cast<unsigned char>(piece[at]);
    if (code >= 32) {
      text_ += piece[at++];
    } else if (code == 9) {
      text_.append(8, ' ');
      ++at;
    } else if (code == 10 || code == 11) {
      text_ += ' ';
      ++at;
    } else {
      at += DroppedBytes(piece.substr(at));
    }
  }
  return text_.size() < kRowTextLength;
}

const std::string& RowTextBuilder::Complete() {
  text_.resize(kRowTextLength, ' ');
  return text_;
}

}  // namespace lister
