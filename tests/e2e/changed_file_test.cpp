// The shown file changed on disk while the lister shows it: every redraw, search and print
// reads it as it is now.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// 30 lines of the same length, so that a rewrite keeps every line where the index has it.
std::string Lines(std::string_view word) {
  std::string text;
  for (int n = 1; n <= 30; ++n) {
    text += std::string(word) + (n < 10 ? " 0" : " ") + std::to_string(n) + "\r\n";
  }
  return text;
}

class ChangedFileEndToEnd : public ::testing::Test {
 protected:
  ChangedFileEndToEnd() {
    dir_.Write("TEXT.TXT", Lines("alt"));
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}, {"ZMT_LPT1", dir_.PathString("out.prn")}};
    session_.emplace(std::string(ZMT_LIST_BINARY) + " text.txt", options);
    EXPECT_TRUE(session_->WaitFor("[D]ruck"));
    EXPECT_TRUE(session_->WaitFor("alt 01"));
  }

  bool RowStartsWith(int row, std::string_view text) const {
    for (int tries = 0; tries < 100; ++tries) {
      if (session_->Row(row).rfind(text, 0) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // Prints to LPT1 and returns what the printer file holds once it has `size` bytes.
  std::string Print(std::size_t size) {
    session_->SendKeys({"D"});
    EXPECT_TRUE(session_->WaitFor("Ausgabeger"));
    session_->SendKeys({"Enter"});
    EXPECT_TRUE(session_->WaitForGone("Optionen:"));
    std::string printed;
    for (int tries = 0; tries < 250 && printed.size() < size; ++tries) {
      printed = dir_.Read("out.prn");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return printed;
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_F(ChangedFileEndToEnd, RewrittenInPlaceThenCutShort) {
  TmuxSession& session = *session_;
  dir_.Write("TEXT.TXT", Lines("neu"));  // the same file, its bytes rewritten
  session.SendKeys({"Down"});
  EXPECT_TRUE(RowStartsWith(4, "neu 02"));
  EXPECT_TRUE(RowStartsWith(23, "neu 21"));
  session.SendKeys({"End"});
  EXPECT_TRUE(RowStartsWith(4, "neu 30"));
  session.SendKeys({"Home", "S"});
  ASSERT_TRUE(session.WaitFor("Bitte geben Sie den Suchtext ein"));
  session.SendLiteral("neu 15");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitFor("00015:001"));
  EXPECT_TRUE(RowStartsWith(4, "neu 15"));
  EXPECT_EQ(Print(Lines("neu").size()), Lines("neu"));

  dir_.Write("TEXT.TXT", "kurz\r\n");
  session.SendKeys({"Home"});
  EXPECT_TRUE(session.WaitFor("00001:001"));
  EXPECT_TRUE(RowStartsWith(4, "kurz"));
  EXPECT_TRUE(RowStartsWith(5, std::string(80, ' ')));
  session.SendKeys({"Down"});
  EXPECT_TRUE(session.WaitFor("00002:001"));
  EXPECT_TRUE(RowStartsWith(4, std::string(80, ' ')));
  session.SendKeys({"Home", "S"});
  ASSERT_TRUE(session.WaitFor("Bitte geben Sie den Suchtext ein"));
  session.SendLiteral("neu");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitFor("Gesuchter Text ab Zeile 1 nicht gefunden !"));
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitForGone("nicht gefunden"));
  EXPECT_EQ(Print(Lines("neu").size() + 6), Lines("neu") + "kurz\r\n");
}

// The index stays as loaded (End, PgDn and the indicator count the loaded lines), but the page
// reads on past it in the file as it is now.
TEST_F(ChangedFileEndToEnd, GrownShowsItsNewLines) {
  TmuxSession& session = *session_;
  dir_.Write("TEXT.TXT", Lines("alt") + "ANGEFUEGT 1\r\nANGEFUEGT 2\r\n");
  session.SendKeys({"End"});
  EXPECT_TRUE(session.WaitFor("00030:001"));
  EXPECT_TRUE(RowStartsWith(4, "alt 30"));
  EXPECT_TRUE(RowStartsWith(5, "ANGEFUEGT 1"));
  EXPECT_TRUE(RowStartsWith(6, "ANGEFUEGT 2"));
  EXPECT_TRUE(RowStartsWith(7, std::string(80, ' ')));
  session.SendKeys({"NPage"});
  EXPECT_FALSE(session.WaitForGone("00030:001", 300));

  // A CR written into the last loaded line: its two parts on two rows.
  std::string text = Lines("alt");
  text[text.size() - 5] = '\r';
  dir_.Write("TEXT.TXT", text);
  session.SendKeys({"Up", "End"});
  EXPECT_TRUE(RowStartsWith(4, "alt" + std::string(77, ' ')));
  EXPECT_TRUE(RowStartsWith(5, "30" + std::string(78, ' ')));
  EXPECT_TRUE(RowStartsWith(6, std::string(80, ' ')));
}

}  // namespace
}  // namespace zmt_test
