#include "lister/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "dos/files.h"
#include "lister/line_matcher.h"
#include "lister/lister_run.h"
#include "lister/page_view.h"
#include "lister/screen_frame.h"
#include "lister/state.h"

namespace {

using lister_test::ListerRun;
using lister_test::Row;

using console::key::kEnter;
using console::key::kEscape;
const std::string kCancelMarker(1, '\x1b');

// ---- The matcher on a line that arrives in pieces ----

struct PieceCase {
  const char* name;
  std::string typed;  // the search text as typed
  std::vector<std::string> pieces;
  bool found;
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

class MatcherTable : public testing::TestWithParam<PieceCase> {};

TEST_P(MatcherTable, FindsTheTextAcrossPieces) {
  const PieceCase& c = GetParam();
  lister::LineMatcher matcher(lister::UpperCase(c.typed));
  matcher.Start();
  bool read_on = true;
  for (const std::string& piece : c.pieces) {
    ASSERT_TRUE(read_on) << "a piece was offered after the matcher stopped the read";
    read_on = matcher.Take(piece);
  }
  EXPECT_EQ(matcher.Found(), c.found);
  EXPECT_EQ(read_on, !c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, MatcherTable,
    testing::Values(
        PieceCase{"MixedCaseInOnePiece", "nadel", {"eine nAdEl hier"}, true},
        PieceCase{"CapitalsTypedFindLowerCase", "NADEL", {"eine nadel"}, true},
        PieceCase{"OneByteEach", "nadel", {"x", "N", "a", "D", "e", "l"}, true},
        PieceCase{"OverThreePieces", "nadel", {"..na", "d", "el.."}, true},
        PieceCase{"NearMissOverTheSeam", "nadel", {"xx nade", "x nadl", "e"}, false},
        PieceCase{"RestartInsideAPartialMatch", "nadel", {"nana", "del"}, true},
        PieceCase{"TextLongerThanThePieces", "abcdefgh", {"ab", "cd", "ef", "gh"}, true},
        PieceCase{"TextAtTheVeryEnd", "ende", {std::string(5000, 'e'), "nd", "e"}, true},
        PieceCase{"UmlautIsNotFolded", "\x84rger", {"\x8erger"}, false},
        PieceCase{"UmlautFindsItself", "\x84rger", {"\x84RGER"}, true},
        PieceCase{"SharpSFindsOnlyItself",
                  "stra\xe1"
                  "e",
                  {"STRASSE"},
                  false},
        PieceCase{"SharpSFindsItself",
                  "stra\xe1"
                  "e",
                  {"STRA\xe1"
                   "E"},
                  true},
        PieceCase{"LettersBeyondZAreNotFolded", "{", {"["}, false},
        PieceCase{"EmptyTextInAnyCharacter", "", {"\t"}, true},
        PieceCase{"EmptyTextNotInAnEmptyLine", "", {}, false}),
    [](const testing::TestParamInfo<PieceCase>& test) { return std::string(test.param.name); });

TEST(Matcher, FindsTheTextAtEverySplitPoint) {
  const std::string line = "Hier liegt eine Stecknadel im Heu";
  const std::string text = lister::UpperCase("stecknadel im");
  for (std::size_t first = 1; first < line.size(); ++first) {
    for (std::size_t second = first + 1; second <= line.size(); ++second) {
      lister::LineMatcher matcher(text);
      matcher.Start();
      const bool stopped = !matcher.Take(line.substr(0, first)) ||
                           !matcher.Take(line.substr(first, second - first)) ||
                           (second < line.size() && !matcher.Take(line.substr(second)));
      EXPECT_TRUE(stopped && matcher.Found()) << "split at " << first << " and " << second;
    }
  }
}

// Texts and lines drawn at random for the comparison with a plain search below.
class Random {
 public:
  explicit Random(std::uint32_t seed) : seed_(seed) {}
  std::uint32_t operator()(std::uint32_t bound) {
    seed_ = seed_ * 1103515245 + 12345;
    return (seed_ >> 16) % bound;
  }
  template <class Character>
  std::string Text(std::size_t length, Character character) {
    std::string text(length, ' ');
    for (char& c : text) c = character();
    return text;
  }

 private:
  std::uint32_t seed_;
};

// Feeds the line to the matcher in pieces of the sizes given, as a read does: its result must
// be that of a plain search of the upper-cased line.
template <class PieceSize>
testing::AssertionResult AgreesInPieces(const std::string& typed, std::string_view line,
                                        PieceSize piece_size) {
  const std::string text = lister::UpperCase(typed);
  lister::LineMatcher matcher(text);
  matcher.Start();
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t size = piece_size();
    if (!matcher.Take(line.substr(at, size))) break;
    at += size;
  }
  const bool expected = lister::UpperCase(line).find(text) != std::string::npos;
  if (matcher.Found() == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << (expected ? "missed" : "found") << " \"" << typed << "\" in \"" << line << "\"";
}

// Over bytes that differ only in the bit that tells a letter's cases apart; lines of all
// lengths, cut into pieces at random.
TEST(Matcher, AgreesWithAPlainSearch) {
  const std::string alphabet = "aAbB@`[{\x84\x8e\xc1\xe1 ";
  Random random(7);
  const auto any = [&] { return alphabet[random(static_cast<std::uint32_t>(alphabet.size()))]; };
  for (int round = 0; round < 5000; ++round) {
    const std::string line = random.Text(random(80), any);
    const std::string typed = random.Text(1 + random(4), any);
    ASSERT_TRUE(AgreesInPieces(typed, line, [&] { return 1 + random(40); }));
  }
}

// Over texts and lines of two letters, where a text's start recurs within it and near misses
// are everywhere: where the matcher goes on after a mismatch decides the result.
TEST(Matcher, AgreesWithAPlainSearchOnRepetitiveText) {
  const std::string alphabet = "aAb";
  Random random(11);
  // Mostly a's, so that long partial matches are common.
  const auto letter = [&] { return alphabet[random(8) == 0 ? 2 : random(2)]; };
  for (int round = 0; round < 20000; ++round) {
    const std::string typed = random.Text(1 + random(24), letter);
    const std::string line = random.Text(random(300), letter);
    ASSERT_TRUE(AgreesInPieces(typed, line, [&] { return 1 + random(random(2) == 0 ? 8 : 120); }));
  }
}

TEST(Matcher, StartForgetsWhatWasTaken) {
  lister::LineMatcher matcher("NADEL");
  matcher.Start();
  ASSERT_TRUE(matcher.Take("eine nad"));
  matcher.Start();  // a retry reads the line anew
  EXPECT_TRUE(matcher.Take("el"));
  EXPECT_FALSE(matcher.Found());
}

TEST(UpperCase, TurnsOnlyAToZIntoCapitals) {
  EXPECT_EQ(lister::UpperCase("abz AZ 09 \x84\x94\x81\xe1 {}`@"),
            "ABZ AZ 09 \x84\x94\x81\xe1 {}`@");
}

// ---- The search on the virtual terminal ----

// Line 5 is empty; "nadel" is in lines 2 and 4 in different cases.
const std::string kText =
    "Erste Zeile\r\n"
    "zweite ZEILE mit Nadel\r\n"
    "dritte\r\n"
    "noch eine nadel hier\r\n"
    "\r\n"
    "letzte Zeile\r\n";

class Search : public testing::Test {
 protected:
  explicit Search(int idle_polls = 1000) : run(true, idle_polls) {}

  void SetUp() override { Open(kText); }

  // As start-up leaves the screen: the page and the button row, the mouse shown.
  void Open(const std::string& bytes) {
    if (lister::FileNumber != 0) dos::CloseFile(lister::FileNumber);
    run.Load(bytes);
    console::MouseReset();
    console::MouseShow();
    lister::ShowPage(lister::Highlight::kNone);
    lister::DrawScreenPart(lister::ScreenPart::kButtonRow);
  }

  console::VirtualTerminal& terminal() { return run.terminal; }

  // A poll that finds no key: the search reads one line per poll.
  void IdlePolls(int count) {
    for (int i = 0; i < count; ++i) terminal().PressKey(0);
  }

  // Types into the field as StartSearch offers it, then Enter.
  void SearchFor(const std::string& typed) {
    terminal().Type(typed);
    terminal().PressKey(kEnter);
    lister::StartSearch();
  }

  std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    for (int row = 1; row <= console::kRows; ++row) rows.push_back(terminal().RowText(row));
    return rows;
  }

  // Every way out leaves the page, the button row and the mouse shown, the text cursor hidden.
  void ExpectBackAtThePage(int top_line, bool highlighted) {
    EXPECT_EQ(lister::TopLine, top_line);
    EXPECT_EQ(terminal().Text(2, 71, 9), lister::PositionIndicator(top_line, lister::ColumnOffset));
    EXPECT_EQ(terminal().Foreground(4, 1), highlighted ? 15 : 7);
    EXPECT_EQ(terminal().Foreground(5, 1), 7);
    EXPECT_EQ(terminal().Text(25, 1, 24), " [ESC]  [D]ruck  [S]uche");
    EXPECT_EQ(terminal().MouseVisibility(), 0);
    EXPECT_FALSE(terminal().CursorVisible());
    EXPECT_EQ(terminal().KeysWaiting(), 0);
  }

  ListerRun run;
};

TEST_F(Search, FindsTheLineAndShowsItHighlightedAtTheTop) {
  SearchFor("nadel");
  ExpectBackAtThePage(2, true);
  EXPECT_EQ(terminal().RowText(4), Row("zweite ZEILE mit Nadel"));
  EXPECT_EQ(lister::SearchText, "nadel");
  EXPECT_EQ(lister::LastSearchText, "nadel");
  EXPECT_EQ(lister::SearchReturnLine, 2);
  EXPECT_EQ(terminal().Bells(), 0);
}

TEST_F(Search, FindsTheTopLineItselfAndContinuesBelowIt) {
  lister::TopLine = 2;
  SearchFor("NADEL");
  ExpectBackAtThePage(2, true);

  lister::ContinueSearch();
  ExpectBackAtThePage(4, true);
  EXPECT_EQ(lister::SearchStartLine, 3);
  EXPECT_EQ(lister::SearchReturnLine, 4);
  EXPECT_EQ(lister::SearchText, "NADEL");
}

TEST_F(Search, AsksForTheTextWithTheBannerInRow25) {
  terminal().Type("ab");
  EXPECT_THROW(lister::StartSearch(), console::InputExhausted);
  EXPECT_EQ(terminal().Text(11, 10, 52), "Bitte geben Sie den Suchtext ein (max. 60 Zeichen) !");
  EXPECT_EQ(terminal().Text(13, 10, 3), "ab ");
  EXPECT_EQ(terminal().Foreground(13, 10), 0);
  EXPECT_EQ(terminal().Background(13, 10), 7);
  EXPECT_EQ(terminal().Text(25, 1, 21), "  PC-ZEITOMAT 1.00   ");
  EXPECT_TRUE(terminal().CursorVisible());
  EXPECT_EQ(terminal().CursorColumn(), 12);
  EXPECT_LT(terminal().MouseVisibility(), 0) << "the mouse is hidden while the text is edited";
}

TEST_F(Search, NothingFoundSoundsTheBellAndNamesTheStartLine) {
  lister::TopLine = 3;
  EXPECT_THROW(SearchFor("heuhaufen"), console::InputExhausted);
  EXPECT_EQ(terminal().Bells(), 1);
  EXPECT_EQ(terminal().Text(11, 10, 42), "Gesuchter Text ab Zeile 3 nicht gefunden !");
  EXPECT_EQ(terminal().Text(13, 10, 19), "Optionen:    [ESC] ");
  EXPECT_EQ(terminal().MouseVisibility(), 0);
}

TEST_F(Search, EscAfterNothingFoundShowsThePageFromTheReturnLine) {
  lister::TopLine = 3;
  terminal().Type("heuhaufen");
  terminal().PressKey(kEnter);
  IdlePolls(5);          // lines 3 to 6, then the end of the file
  terminal().Type("x");  // discarded by the message box
  terminal().PressKey(kEscape);
  lister::StartSearch();
  ExpectBackAtThePage(3, false);
  EXPECT_EQ(terminal().Bells(), 1);
  EXPECT_EQ(lister::SearchText, "heuhaufen");
  EXPECT_EQ(lister::LastSearchText, "heuhaufen");

  // W continues the text that was not found, from the line after the top line.
  IdlePolls(4);  // lines 4 to 6, then the end of the file
  terminal().PressKey(kEscape);
  lister::ContinueSearch();
  ExpectBackAtThePage(3, false);
  EXPECT_EQ(lister::SearchStartLine, 4);
  EXPECT_EQ(terminal().Bells(), 2);
}

TEST_F(Search, ContinueAfterTheLastFindReportsTheLineAfterIt) {
  SearchFor("nadel");
  lister::ContinueSearch();
  ASSERT_EQ(lister::TopLine, 4);

  IdlePolls(3);  // lines 5 and 6, then the end of the file
  terminal().PressKey(kEscape);
  lister::ContinueSearch();
  ExpectBackAtThePage(4, false);
  EXPECT_EQ(lister::SearchStartLine, 5);
  EXPECT_EQ(terminal().Bells(), 1);
}

TEST_F(Search, ContinueMessageNamesTheLineAfterTheTopLine) {
  SearchFor("nadel");
  lister::ContinueSearch();
  EXPECT_THROW(lister::ContinueSearch(), console::InputExhausted);
  EXPECT_EQ(terminal().Text(11, 10, 42), "Gesuchter Text ab Zeile 5 nicht gefunden !");
  EXPECT_EQ(terminal().Text(25, 2, 5), "[ESC]") << "row 25 keeps the button row";
}

TEST_F(Search, ContinueDoesNothingBeforeAnySearch) {
  lister::TopLine = 2;
  const auto before = Screen();
  lister::ContinueSearch();
  EXPECT_EQ(lister::TopLine, 2);
  EXPECT_EQ(Screen(), before);
}

TEST_F(Search, ContinueDoesNothingOnTheLastLine) {
  SearchFor("zeile");
  lister::TopLine = 6;
  lister::ShowPage(lister::Highlight::kNone);
  const auto before = Screen();
  lister::ContinueSearch();
  EXPECT_EQ(lister::TopLine, 6);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(terminal().Bells(), 0);
}

TEST_F(Search, EscInTheEditorSearchesNothingAndOffersTheLastTextNextTime) {
  SearchFor("nadel");
  terminal().Type("abc");
  terminal().PressKey(kEscape);
  lister::StartSearch();
  ExpectBackAtThePage(2, false);
  EXPECT_EQ(lister::SearchText, kCancelMarker);
  EXPECT_EQ(lister::LastSearchText, "nadel");
  EXPECT_EQ(lister::SearchReturnLine, 2);

  SearchFor("");  // the field holds "nadel" again
  ExpectBackAtThePage(2, true);
  EXPECT_EQ(lister::SearchText, "nadel");
}

TEST_F(Search, EscDuringTheSearchStopsBeforeTheNextLineIsRead) {
  terminal().Type("nadel");
  terminal().PressKey(kEnter);
  IdlePolls(1);  // line 1 is read; line 2 holds the text
  terminal().PressKey(kEscape);
  lister::StartSearch();
  ExpectBackAtThePage(1, false);
  EXPECT_EQ(terminal().Bells(), 0);
  EXPECT_EQ(lister::SearchText, "NADEL") << "the upper-cased working copy stays";
  EXPECT_EQ(lister::LastSearchText, "nadel");

  SearchFor("");  // offered in capitals, found as before
  ExpectBackAtThePage(2, true);
  EXPECT_EQ(lister::LastSearchText, "NADEL");
}

TEST_F(Search, EscBeforeTheFirstLineFindsNothingEvenInTheTopLine) {
  terminal().Type("zeile");
  terminal().PressKey(kEnter);
  terminal().PressKey(kEscape);
  lister::StartSearch();
  ExpectBackAtThePage(1, false);
}

TEST_F(Search, ClickOnEscOfTheOptionsLineStopsTheSearch) {
  const struct {
    int column;
    int top_line;
  } cases[] = {{22, 2}, {23, 1}, {27, 1}, {28, 2}};
  for (const auto& c : cases) {
    lister::TopLine = 1;
    lister::SearchText.clear();
    terminal().Type("nadel");
    terminal().PressKey(kEnter);
    IdlePolls(1);
    terminal().MousePress(0, 13, c.column);
    lister::StartSearch();
    terminal().MouseRelease(0, 13, c.column);
    std::int16_t left, right, x, y;
    console::MouseStatus(left, right, x, y);
    EXPECT_EQ(lister::TopLine, c.top_line) << "click on column " << c.column;
  }
}

TEST_F(Search, ClickOnEscOfTheNotFoundBoxClosesIt) {
  lister::TopLine = 3;
  terminal().Type("heuhaufen");
  terminal().PressKey(kEnter);
  IdlePolls(6);  // the press comes with the first poll of the message box
  terminal().MousePress(0, 13, 25);
  lister::StartSearch();
  ExpectBackAtThePage(3, false);
  EXPECT_EQ(lister::SearchText, "heuhaufen");
}

TEST_F(Search, EmptyTextStopsAtTheFirstNonEmptyLine) {
  lister::TopLine = 5;
  SearchFor("");
  ExpectBackAtThePage(6, true);
  EXPECT_EQ(lister::LastSearchText, "");

  lister::TopLine = 1;
  lister::ContinueSearch();  // an empty confirmed text leaves nothing to continue
  EXPECT_EQ(lister::TopLine, 1);
}

TEST_F(Search, FoundBeyondTheVisibleColumnsDoesNotMoveSideways) {
  Open("kurz\r\n" + std::string(300, 'x') + "Nadel\r\n");
  lister::ColumnOffset = 9;
  SearchFor("nadel");
  ExpectBackAtThePage(2, true);
  EXPECT_EQ(lister::ColumnOffset, 9);
  EXPECT_EQ(terminal().RowText(4), std::string(80, 'x'));
}

TEST_F(Search, UmlautsAndSharpSAreNotFolded) {
  Open(
      "\x8erger\r\n\x84rger\r\nSTRASSE\r\nStra\xe1"
      "e\r\nABC\r\n");
  const struct {
    std::string typed;
    int line;
  } cases[] = {{"\x84", 2}, {"\x8e", 1}, {"\xe1", 4}, {"ss", 3}, {"abc", 5}, {"rGeR", 1}};
  for (const auto& c : cases) {
    lister::TopLine = 1;
    lister::SearchText.clear();
    SearchFor(c.typed);
    EXPECT_EQ(lister::TopLine, c.line) << "searching " << c.typed;
  }
}

// A line far longer than the pieces it is read in, with the text at its start, at its end and
// across the 64 KiB read boundaries (the line starts at file offset 6).
TEST_F(Search, FindsTheTextAnywhereInAVeryLongLine) {
  for (std::size_t offset : {0u, 65526u, 65528u, 65529u, 131066u, 299995u}) {
    std::string line(300000, 'x');
    line.replace(offset, 5, "NaDeL");
    Open("kurz\r\n" + line + "\r\nende\r\n");
    lister::SearchText.clear();
    SearchFor("nadel");
    EXPECT_EQ(lister::TopLine, 2) << "text at " << offset;
  }
}

class SearchProgress : public Search {
 protected:
  SearchProgress() : Search(4) {}
};

TEST_F(SearchProgress, ShowsItsStartLineWhileItReads) {
  std::string lines;
  for (int n = 0; n < 40; ++n) lines += "nichts\r\n";
  Open(lines);
  lister::TopLine = 7;
  EXPECT_THROW(SearchFor("nadel"), console::InputExhausted);
  EXPECT_EQ(terminal().Text(11, 10, 60),
            "Die Datei wird ab Zeile 7 durchsucht; bitte warten Sie !    ");
  EXPECT_EQ(terminal().Text(13, 10, 18), "Optionen:    [ESC]");
  EXPECT_EQ(terminal().Text(25, 1, 21), "  PC-ZEITOMAT 1.00   ");
  EXPECT_LT(lister::TopLine, 40);
}

}  // namespace
