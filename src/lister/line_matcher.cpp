#include "lister/line_matcher.h"

#include <array>
#include <cstring>

namespace lister {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

std::uint64_t LoadEight(const unsigned char* data) {
  std::uint64_t word;
  std::memcpy(&word, data, sizeof word);
  return word;
}

// Bit 7 set in exactly the bytes of `word` that are zero.
std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F * kEveryByte;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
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
  for (std::size_t at = 1; at < m; ++at) {
    if (commonness(at) < commonness(rare_at_)) rare_at_ = at;
  }
  other_at_ = rare_at_ == 0 ? m - 1 : 0;
  for (std::size_t at = 0; at < m; ++at) {
    if (at != rare_at_ && commonness(at) < commonness(other_at_)) other_at_ = at;
  }
  rare_ = MakeAnchor(static_cast<unsigned char>(text_[rare_at_]));
  other_ = MakeAnchor(static_cast<unsigned char>(text_[other_at_]));
  tail_.reserve(m - 1);
  seam_.reserve(2 * (m - 1));
}

void LineMatcher::Start() {
  tail_.clear();
  found_ = false;
}

bool LineMatcher::Take(std::string_view piece) {
  const std::size_t m = text_.size();
  if (m == 0) {
    found_ = true;
    return false;
  }
  if (!tail_.empty()) {
    // Only a match that starts in the tail and ends in this piece can lie in the seam.
    seam_ = tail_;
    AppendUpper(seam_, piece.substr(0, m - 1));
    found_ = FindIn(Bytes(seam_), seam_.size());
  }
  if (!found_) found_ = FindIn(Bytes(piece), piece.size());
  if (found_) return false;
  KeepTail(piece);
  return true;
}

bool LineMatcher::MatchesAt(const unsigned char* data) const {
  const std::size_t m = text_.size();
  for (std::size_t j = 0; j < m; ++j) {
    if (kUpper[data[j]] != static_cast<unsigned char>(text_[j])) return false;
  }
  return true;
}

// Bit 7 set in the bytes of the eight places from `data` where the anchor matches.
std::uint64_t LineMatcher::AnchorHits(const unsigned char* data, std::size_t at,
                                      const Anchor& anchor) {
  return ZeroBytes((LoadEight(data + at) | anchor.fold) ^ anchor.target);
}

bool LineMatcher::FindIn(const unsigned char* data, std::size_t size) const {
  const std::size_t m = text_.size();
  if (size < m) return false;
  const auto candidates = [&](std::size_t i) {
    return AnchorHits(data + i, rare_at_, rare_) & AnchorHits(data + i, other_at_, other_);
  };
  const auto compare = [&](std::size_t from, std::size_t to) {
    for (std::size_t j = from; j < to; ++j) {
      if (MatchesAt(data + j)) return true;
    }
    return false;
  };
  // Sixteen places at a time; only where both anchors match in them is the text compared.
  std::size_t i = 0;
  for (; i + m - 1 + 16 <= size; i += 16) {
    if ((candidates(i) | candidates(i + 8)) != 0 && compare(i, i + 16)) return true;
  }
  return compare(i, size - m + 1);
}

void LineMatcher::KeepTail(std::string_view piece) {
  const std::size_t keep = text_.size() - 1;
  if (keep == 0) return;
  if (piece.size() >= keep) {
    tail_.clear();
    piece.remove_prefix(piece.size() - keep);
  }
  AppendUpper(tail_, piece);
  if (tail_.size() > keep) tail_.erase(0, tail_.size() - keep);
}

}  // namespace lister
