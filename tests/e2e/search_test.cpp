#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/numbered_lines.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// "Nadel" is in lines 2 and 4, in different cases.
constexpr std::string_view kText =
    "Erste Zeile\r\n"
    "zweite ZEILE mit Nadel\r\n"
    "dritte\r\n"
    "noch eine nadel hier\r\n"
    "letzte Zeile\r\n";

// The colour escapes in front of a row's first character.
std::string LeadingStyle(const std::string& escaped_row) {
  std::size_t end = 0;
  while (end < escaped_row.size() && escaped_row[end] == '\x1b') {
    end = escaped_row.find('m', end);
    if (end == std::string::npos) return escaped_row;
    ++end;
  }
  return escaped_row.substr(0, end);
}

class SearchEndToEnd : public ::testing::Test {
 protected:
  SearchEndToEnd() {
    Start(kText);
    EXPECT_TRUE(session_->WaitFor("Erste Zeile"));
  }

  // The lister on a file of these bytes, with its button row up.

  void Start(std::string_view text) {
    session_.reset();
    dir_.Write("TEXT.TXT", text);
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}};
    session_.emplace(std::string(ZMT_LIST_BINARY) + " text.txt", options);
    EXPECT_TRUE(session_->WaitFor("[S]uche"));
  }

  TmuxSession& session() { return *session_; }

  void Click(int row, int column) {
    session().SendMouse(0, true, row, column);
    session().SendMouse(0, false, row, column);
  }

  // Types the text into the search dialog and confirms it.
  void EnterSearchText(std::string_view text) {
    ASSERT_TRUE(session().WaitFor("Bitte geben Sie den Suchtext ein (max. 60 Zeichen) !"));
    session().SendLiteral(text);
    session().SendKeys({"Enter"});
  }

  // Waits until the page starts at `line_text` with the position indicator of `top_line`.
  void ExpectPageAt(const std::string& indicator, std::string_view line_text, bool highlighted) {
    ASSERT_TRUE(session().WaitFor(indicator)) << session().Row(2);
    ASSERT_TRUE(session().WaitFor("[W]eiter"));
    EXPECT_EQ(session().Row(4).rfind(line_text, 0), 0u) << session().Row(4);
    const auto rows = session().EscapedRows();
    const bool row4_stands_out = LeadingStyle(rows[3]) != LeadingStyle(rows[4]);
    EXPECT_EQ(row4_stands_out, highlighted) << rows[3] << "\n" << rows[4];
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_F(SearchEndToEnd, SearchFindsAndHighlightsThenContinueFindsTheNext) {
  session().SendKeys({"S"});
  EnterSearchText("nadel");
  ExpectPageAt("00002:001", "zweite ZEILE mit Nadel", true);

  session().SendKeys({"w"});
  ExpectPageAt("00004:001", "noch eine nadel hier", true);
}

TEST_F(SearchEndToEnd, NothingFoundShowsItsMessageAndEscReturnsToThePage) {
  session().SendKeys({"s"});
  EnterSearchText("Heuhaufen");
  ASSERT_TRUE(session().WaitFor("Gesuchter Text ab Zeile 1 nicht gefunden !"));
  EXPECT_NE(session().Row(13).find("Optionen:    [ESC]"), std::string::npos);
  session().SendKeys({"Escape"});
  ASSERT_TRUE(session().WaitForGone("nicht gefunden"));
  ExpectPageAt("00001:001", "Erste Zeile", false);
}

TEST_F(SearchEndToEnd, ClicksOnSucheAndWeiter) {
  Click(25, 20);  // [S]uche
  EnterSearchText("ZEILE");
  ExpectPageAt("00001:001", "Erste Zeile", true);

  Click(25, 30);  // [W]eiter
  ExpectPageAt("00002:001", "zweite ZEILE mit Nadel", true);
  Click(25, 30);
  ExpectPageAt("00005:001", "letzte Zeile", true);
}

// Every line costs one poll of the keyboard and the mouse; none of them may wait for input.
TEST_F(SearchEndToEnd, SearchThroughTheLargestFileComesToAnEnd) {
  Start(NumberedLines(32766));
  session().SendKeys({"S"});
  EnterSearchText("Heuhaufen");
  EXPECT_TRUE(session().WaitFor("Gesuchter Text ab Zeile 1 nicht gefunden !", 20000));
}

// A button held down somewhere while the search runs is seen on every poll, and nothing waits
// for its release.
TEST_F(SearchEndToEnd, AHeldButtonDoesNotHoldUpTheSearch) {
  Start(NumberedLines(3000));
  session().SendMouse(0, true, 5, 5);
  session().SendKeys({"S"});
  EnterSearchText("Heuhaufen");
  EXPECT_TRUE(session().WaitFor("Gesuchter Text ab Zeile 1 nicht gefunden !", 5000));
  session().SendMouse(0, false, 5, 5);
}

TEST_F(SearchEndToEnd, EscInTheDialogLeavesThePageAsItWas) {
  session().SendKeys({"S"});
  ASSERT_TRUE(session().WaitFor("Bitte geben Sie den Suchtext ein"));
  session().SendLiteral("dritte");
  session().SendKeys({"Escape"});
  ASSERT_TRUE(session().WaitForGone("Bitte geben Sie"));
  ExpectPageAt("00001:001", "Erste Zeile", false);
  EXPECT_FALSE(session().CursorVisible());
}

}  // namespace
}  // namespace zmt_test
