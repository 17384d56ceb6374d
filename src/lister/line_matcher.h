#pragma once
// Finds a text in a line that arrives in pieces, without regard to the case of a to z. It
// holds no more of the line than the text is long, so a line of any length costs the same
// memory.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/files.h"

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
  static std::uint64_t AnchorHits(const unsigned char* data, std::size_t at, const Anchor& anchor);

  bool FindIn(const unsigned char* data, std::size_t size) const;
  bool MatchesAt(const unsigned char* data) const;
  void KeepTail(std::string_view piece);

  std::string text_;
  // Candidates are the places where two of the text's characters both match: the two that
  // are the least common in text, so that few places need a whole comparison.
  std::size_t rare_at_ = 0;
  std::size_t other_at_ = 0;
  Anchor rare_{};
  Anchor other_{};
  // The line's last text_.size() - 1 bytes so far, upper-cased: all that a match spanning
  // into the next piece can need.
  std::string tail_;
  std::string seam_;
  bool found_ = false;
};

}  // namespace lister
