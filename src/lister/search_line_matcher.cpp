/*
 * Finds an upper-cased text in a line that arrives in pieces, ignoring the case of a to z only.
 * Start clears the state for each line; Take then looks in the seam between the kept tail and the
 * new piece, next in the piece itself, and keeps a new tail if neither holds the text. Within a
 * piece, eight places at once are filtered by first and last character before any is compared
 * whole.
 */
#include "lister/search_line_matcher.h"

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
  // Adding 0x7F to the low seven bits sets bit 7 unless they are zero, and cannot carry into the
  // next byte. Byte 0x00 gives 0x80, byte 0x01 gives 0x00.
  constexpr std::uint64_t kLow7 = 0x7F * kEveryByte;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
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

// For 'A' (0x41) fold is 0x20 and target 0x61, so both 'A' and 'a' match after the OR. Other
// characters must match exactly, so the text has to be upper-cased already.
LineMatcher::Anchor LineMatcher::MakeAnchor(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return {0x20 * kEveryByte, (c | 0x20U) * kEveryByte};
  return {0, c * kEveryByte};
}

LineMatcher::LineMatcher(std::string_view text) : text_(text) {
  const std::size_t m = text_.size();
  if (m == 0) return;
  first_ = MakeAnchor(static_cast<unsigned char>(text_.front()));
  last_ = MakeAnchor(static_cast<unsigned char>(text_.back()));
  tail_.reserve(m - 1);
  seam_.reserve(2 * (m - 1));
}

void LineMatcher::Start() {
  tail_.clear();
  found_ = false;
}

// With the text "ABC", the piece "xab" leaves the tail "AB"; the next piece "cd" makes the seam
// "ABCD", which matches. False means that no more of the line is needed.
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

bool LineMatcher::FindIn(const unsigned char* data, std::size_t size) const {
  const std::size_t m = text_.size();
  if (size < m) return false;
  std::size_t i = 0;
  // Eight places at a time; only a place whose first and last character both match is
  // compared whole.
  for (; i + m - 1 + 8 <= size; i += 8) {
    const std::uint64_t first = (LoadEight(data + i) | first_.fold) ^ first_.target;
    const std::uint64_t last = (LoadEight(data + i + m - 1) | last_.fold) ^ last_.target;
    if ((ZeroBytes(first) & ZeroBytes(last)) == 0) continue;
    // All eight places are tried, so the byte order of the loaded words does not matter.
    for (std::size_t j = i; j < i + 8; ++j) {
      if (MatchesAt(data + j)) return true;
    }
  }
  for (; i + m <= size; ++i) {
    if (MatchesAt(data + i)) return true;
  }
  return false;
}

void LineMatcher::KeepTail(std::string_view piece) {
  const std::size_t keep = text_.size() - 1;
  if (keep == 0) return;
  if (piece.size() >= keep) {
    tail_.clear();
    piece.remove_prefix(piece.size() - keep);
  }
  AppendUpper(tail_, piece);
  // A short piece adds to the old tail, so a match may span more than two pieces.
  if (tail_.size() > keep) tail_.erase(0, tail_.size() - keep);
}

}  // namespace lister
