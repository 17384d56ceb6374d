// The lister's keyboard in a real terminal, with raw bytes as a slow link or a terminal's late
// reply brings them: a sequence split over writes is one key, a reply is no key at all.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/numbered_lines.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

class ListerInput : public ::testing::TestWithParam<const char*> {
 protected:
  ListerInput() {
    dir_.Write("TEXT.TXT", NumberedLines(200));
    TmuxOptions options;
    options.term = GetParam();
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}};
    session_.emplace(std::string(ZMT_LIST_BINARY) + " text.txt", options);
    EXPECT_TRUE(session_->WaitFor("[ENDE]")) << session_->Screen();
  }

  // Each write apart by `pause`.
  void SendApart(const std::vector<std::string>& writes, std::chrono::milliseconds pause) {
    for (std::size_t i = 0; i < writes.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(pause);
      session_->SendBytes(writes[i]);
    }
  }

  // The page starts at `top_line` and no dialog is open, also a while later.
  void ExpectPageAt(int top_line) {
    char indicator[16];
    std::snprintf(indicator, sizeof indicator, "%05d:001", top_line);
    ASSERT_TRUE(session_->WaitFor(indicator)) << session_->Screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_NE(session_->Row(2).find(indicator), std::string::npos) << session_->Screen();
    EXPECT_FALSE(session_->WaitFor("Optionen:", 0)) << session_->Screen();
    EXPECT_TRUE(session_->Running());
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_P(ListerInput, SequenceSplitOnASlowLinkIsOneKey) {
  SendApart({"\x1b[", "B"}, std::chrono::milliseconds(120));  // cursor down
  ExpectPageAt(2);
  SendApart({"\x1b[6", ";5", "~"}, std::chrono::milliseconds(150));  // Ctrl+PgDn: nothing
  ExpectPageAt(2);
  session_->SendBytes("\x1b");  // a lone ESC still asks at once
  EXPECT_TRUE(session_->WaitFor("[J]a", 300)) << session_->Screen();
}

// The answer to a colour query: its d's would open the print dialog.
TEST_P(ListerInput, TerminalRepliesAreNoKeys) {
  const std::string reply = "\x1b]11;rgb:dddd/dddd/dddd";
  session_->SendBytes(reply + "\x1b\\");
  session_->SendBytes(reply + "\x07");
  SendApart({"\x1b]11;rgb:dd", "dd/dd", "dd/dddd\x1b", "\\"}, std::chrono::milliseconds(40));
  session_->SendBytes("\x1b_Gi=31;OK\x1b\\\x1b^dd\x1b\\");
  session_->SendKeys({"Down"});
  ExpectPageAt(2);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, ListerInput, ::testing::Values("tmux-256color", "xterm-256color"), [](const auto& test) {
      return std::string(test.param).substr(0, std::string(test.param).find('-'));
    });

}  // namespace
}  // namespace zmt_test
