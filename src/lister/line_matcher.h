#pragma once
// Finds a text in a line that arrives in pieces, without regard to the case of a to z. It
// holds nothing of the line, only how much of the text its last bytes begin, so a line of any
// length costs the same memory; and it looks at each byte of the line a bounded number of
// times, so no line, however crafted, costs more than a pass over it.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/files.h"
#include "lister/anchor_scan.h"

namespace lister {

// a to z become A to Z; every other character (umlauts and ß too) stays as it is.
std::string UpperCase(std::string_view text);

class LineMatcher final : public dos::LineConsumer {
 public:
  // `text` in the upper case that UpperCase gives. The empty text is in every line that has
  // at least one character.
  explicit LineMatcher(std::string_view text);

  void Start() override;
  // Stops the read (false) as soon as the text is found.
  bool Take(std::string_view piece) override;

  // The text is in the line taken since the last Start.
  bool Found() const { return found_; }

 private:
  // One of the text's characters, as eight copies for a test of eight line bytes at once.
  struct Anchor {
    std::uint64_t fold;    // bit 5 of every byte for a letter, whose two cases differ only there
    std::uint64_t target;  // the character, for a letter in lower case
  };
  static Anchor MakeAnchor(unsigned char c);

  bool FindIn(const unsigned char* data, std::size_t size) const;
  std::size_t MatchingFrom(const unsigned char* place, std::size_t j) const;
  std::size_t Step(std::size_t matched, unsigned char upper) const;
  bool Follow(const unsigned char* bytes, std::size_t count);

  std::string text_;
  // Candidates are the places where two of the text's characters both match: the two that
  // are the least common in text, so that few places need a whole comparison.
  AnchorPair anchors_{};
  // eights_[j]: the text's characters j to j + 7, to compare eight line bytes at once.
  std::vector<Anchor> eights_;
  // For a mismatch after the text's first n characters matched: border_[n] is the length of
  // the longest start of the text that also ends those n characters, where the next place
  // that can match already matches. No place in between can, so no byte is compared twice
  // in vain (the matching of Knuth, Morris and Pratt).
  std::vector<std::size_t> border_;
  std::bitset<256> in_text_;
  // How many of the text's first characters the line's bytes so far end with.
  std::size_t matched_ = 0;
  bool found_ = false;
};

}  // namespace lister
