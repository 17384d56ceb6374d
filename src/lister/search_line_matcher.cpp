#include "lister/search_line_matcher.h"

#include <algorithm>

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

LineMatcher::LineMatcher(std::string_view text) : text_(text) {
  const std::size_t m = text_.size();
  shift_.fill(std::max<std::size_t>(m, 1));
  for (std::size_t j = 0; j + 1 < m; ++j) {
    const auto c = static_cast<unsigned char>(text_[j]);
    shift_[c] = m - 1 - j;
    // The lower-case letter stands for its capital in the line.
    if (c >= 'A' && c <= 'Z') shift_[c - 'A' + 'a'] = m - 1 - j;
  }
  if (m > 1) {
    tail_.reserve(m - 1);
    seam_.reserve(2 * (m - 1));
  }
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
  for (std::size_t j = 0; j + 1 < m; ++j) {
    if (kUpper[data[j]] != static_cast<unsigned char>(text_[j])) return false;
  }
  return true;
}

bool LineMatcher::FindIn(const unsigned char* data, std::size_t size) const {
  const std::size_t m = text_.size();
  if (size < m) return false;
  const auto last = static_cast<unsigned char>(text_[m - 1]);
  for (std::size_t i = 0; i + m <= size;) {
    const unsigned char c = data[i + m - 1];
    if (kUpper[c] == last && MatchesAt(data + i)) return true;
    i += shift_[c];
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
  if (tail_.size() > keep) tail_.erase(0, tail_.size() - keep);
}

}  // namespace lister
