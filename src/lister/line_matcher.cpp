#include "lister/line_matcher.h"

#include <algorithm>
#include <array>

#include "dos/ascii_case.h"
#include "dos/byte_blocks.h"

namespace lister {

namespace {

using dos::FirstNonZeroByte;
using dos::kEveryByte;
using dos::LoadEight;

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    table[c] = static_cast<unsigned char>(dos::AsciiUpper(static_cast<char>(c)));
  }
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// How common a character is in text, higher for more common ones: the letters ranked by their
// frequency in German, the blank above them, digits and punctuation between.
int Commonness(unsigned char c) {
  constexpr std::string_view kLettersByFrequency = "QXYJVPZKFWBOMGCLUHDTARSINE";
  if (c == ' ') return 40;
  if (c >= 'A' && c <= 'Z') {
    return 10 + static_cast<int>(kLettersByFrequency.find(static_cast<char>(c)));
  }
  if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-') return 8;
  return 0;
}

void AppendUpper(std::string& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<char>(kUpper[static_cast<unsigned char>(c)]));
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  AppendUpper(upper, text);
  return upper;
}

LineMatcher::Anchor LineMatcher::MakeAnchor(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return {0x20 * kEveryByte, (c | 0x20U) * kEveryByte};
  return {0, c * kEveryByte};
}

LineMatcher::LineMatcher(std::string_view text) : text_(text) {
  const std::size_t m = text_.size();
  if (m == 0) return;
  const auto commonness = [this](std::size_t at) {
    return Commonness(static_cast<unsigned char>(text_[at]));
  };
  std::size_t rare = 0;
  for (std::size_t at = 1; at < m; ++at) {
    if (commonness(at) < commonness(rare)) rare = at;
  }
  std::size_t other = rare == 0 ? m - 1 : 0;
  for (std::size_t at = 0; at < m; ++at) {
    if (at != rare && commonness(at) < commonness(other)) other = at;
  }
  anchors_ = {rare, MakeAnchorByte(static_cast<unsigned char>(text_[rare])), other,
              MakeAnchorByte(static_cast<unsigned char>(text_[other]))};

  for (const char c : text_) in_text_.set(static_cast<unsigned char>(c));
  for (std::size_t j = 0; j + 8 <= m; ++j) {
    unsigned char fold[8];
    unsigned char target[8];
    for (std::size_t k = 0; k < 8; ++k) {
      const Anchor one = MakeAnchor(static_cast<unsigned char>(text_[j + k]));
      fold[k] = static_cast<unsigned char>(one.fold);
      target[k] = static_cast<unsigned char>(one.target);
    }
    eights_.push_back({LoadEight(fold), LoadEight(target)});
  }
  border_.assign(m, 0);
  std::size_t border = 0;  // of the text's first n - 1 characters
  for (std::size_t n = 2; n < m; ++n) {
    border = Step(border, static_cast<unsigned char>(text_[n - 1]));
    border_[n] = border;
  }
}

void LineMatcher::Start() {
  matched_ = 0;
  found_ = false;
}

bool LineMatcher::Take(std::string_view piece) {
  const std::size_t m = text_.size();
  if (m == 0) {
    found_ = true;
    return false;
  }
  const unsigned char* data = Bytes(piece);
  const std::size_t size = piece.size();
  if (size + 1 < m) {
    // Too short for a match of its own: only one begun before can end in it.
    found_ = Follow(data, size);
    return !found_;
  }
  // A match begun in the pieces before ends within this piece's first m - 1 bytes.
  found_ = (matched_ != 0 && Follow(data, m - 1)) || FindIn(data, size);
  if (found_) return false;
  // What the next piece may go on with lies in this piece's last m - 1 bytes.
  matched_ = 0;
  Follow(data + size - (m - 1), m - 1);
  return true;
}

// Takes the bytes one at a time into matched_; true as soon as the whole text has matched.
bool LineMatcher::Follow(const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    matched_ = Step(matched_, kUpper[bytes[i]]);
    if (matched_ == text_.size()) return true;
  }
  return false;
}

// How many of the text's first characters end the line once the byte `upper` (upper-cased)
// follows bytes that ended with `matched` of them.
std::size_t LineMatcher::Step(std::size_t matched, unsigned char upper) const {
  if (!in_text_.test(upper)) return 0;
  while (matched != 0 && static_cast<unsigned char>(text_[matched]) != upper) {
    matched = border_[matched];
  }
  return static_cast<unsigned char>(text_[matched]) == upper ? matched + 1 : 0;
}

// How far the text matches the bytes at `place`, given that its first `j` characters do.
std::size_t LineMatcher::MatchingFrom(const unsigned char* place, std::size_t j) const {
  const std::size_t m = text_.size();
  for (; j + 8 <= m; j += 8) {
    const std::uint64_t differ = (LoadEight(place + j) | eights_[j].fold) ^ eights_[j].target;
    if (differ != 0) return j + FirstNonZeroByte(differ);
  }
  while (j < m && kUpper[place[j]] == static_cast<unsigned char>(text_[j])) ++j;
  return j;
}

// Compares the text only at candidates; after a mismatch it goes on where border_ says, with
// what is known to match there, so each byte is compared about once.
bool LineMatcher::FindIn(const unsigned char* data, std::size_t size) const {
  const std::size_t m = text_.size();
  if (size < m) return false;
  const std::size_t last = size - m;  // the last place where the text fits
  std::size_t at = 0;
  std::size_t known = 0;  // text_'s first characters that match at `at` already
  for (;;) {
    if (known == 0) at = ScanAnchors(data, at, last, anchors_);
    if (at > last) return false;
    const std::size_t j = MatchingFrom(data + at, known);
    if (j == m) return true;
    known = Step(j, kUpper[data[at + j]]);
    at += j + 1 - known;
  }
}

}  // namespace lister
