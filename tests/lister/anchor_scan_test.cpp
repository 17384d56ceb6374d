// Every form of the anchor scan this CPU has against the plain one, which every CPU runs: the
// same first place on lines where the anchors stand nowhere, once, often, and at the ends of
// the wide steps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lister/anchor_scan.h"

namespace {

using dos::ScanKind;
using lister::AnchorPair;

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::vector<ScanKind> WideKinds() {
  std::vector<ScanKind> kinds;
  for (const ScanKind kind : {ScanKind::Sse2, ScanKind::Avx2}) {
    if (dos::ScanKindAvailable(kind)) kinds.push_back(kind);
  }
  return kinds;
}

// The text "AXB": anchors A (at 0, a letter: either case) and '#' (at 2, exact).
AnchorPair LetterAndSign() {
  return {0, lister::MakeAnchorByte('A'), 2, lister::MakeAnchorByte('#')};
}

TEST(AnchorScan, PlainFormFindsBothAnchorsInEitherCase) {
  const AnchorPair anchors = LetterAndSign();
  struct Case {
    std::string line;
    std::size_t found;  // the length of the line minus 2 when nowhere
  };
  const Case cases[] = {
      {"xxa#xa.#", 5},                                    // A then "#" two further on
      {"xxxxA.#x", 4}, {"xxxxa.#x", 4}, {"xxxxA.cx", 6},  // "#" must be exact: "c" is not it
      {"xxxx!.#x", 6},  // '!' is 'A' without bit 6, not another case of it
      {"xxxxx", 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    const std::size_t last = test.line.size() - 3;
    EXPECT_EQ(lister::ScanAnchorsBy(ScanKind::Plain, Bytes(test.line), 0, last, anchors),
              test.found);
  }
}

TEST(AnchorScan, WideFormsAgreeWithThePlainOneEverywhere) {
  std::mt19937 random(7);
  const std::string alphabet = "aAbB#x";
  for (int round = 0; round < 300; ++round) {
    std::string line(1 + random() % 300, 'x');
    // Few anchors in some lines, many in others.
    const auto density = 1 + random() % 40;
    for (char& c : line) {
      if (random() % density == 0) c = alphabet[random() % alphabet.size()];
    }
    const std::size_t first_at = random() % 8;
    const std::size_t second_at = random() % 8;
    if (line.size() <= std::max(first_at, second_at)) continue;
    const AnchorPair anchors{first_at, lister::MakeAnchorByte(random() % 2 ? 'A' : '#'), second_at,
                             lister::MakeAnchorByte(random() % 2 ? 'B' : 'A')};
    const std::size_t last = line.size() - 1 - std::max(first_at, second_at);
    for (std::size_t from = 0; from <= last + 1; from += 1 + random() % 20) {
      const std::size_t plain =
          lister::ScanAnchorsBy(ScanKind::Plain, Bytes(line), from, last, anchors);
      for (const ScanKind kind : WideKinds()) {
        ASSERT_EQ(lister::ScanAnchorsBy(kind, Bytes(line), from, last, anchors), plain)
            << "kind " << static_cast<int>(kind) << " from " << from << " in " << line;
      }
    }
  }
}

// One hit in the lanes of every step: the wide forms must neither skip a lane nor read past
// the last place.
TEST(AnchorScan, AHitInEveryLaneOfAStepIsFound) {
  const AnchorPair anchors{0, lister::MakeAnchorByte('A'), 1, lister::MakeAnchorByte('B')};
  for (std::size_t at = 0; at < 70; ++at) {
    std::string line(80, 'x');
    line[at] = 'a';
    line[at + 1] = 'B';
    for (const std::size_t last : {at, at + 1, std::size_t{78}}) {
      for (const ScanKind kind : WideKinds()) {
        EXPECT_EQ(lister::ScanAnchorsBy(kind, Bytes(line), 0, last, anchors), at)
            << "kind " << static_cast<int>(kind) << " at " << at << " last " << last;
      }
    }
    EXPECT_EQ(lister::ScanAnchors(Bytes(line), 0, at == 0 ? 0 : at - 1, anchors), at);
  }
}

}  // namespace
