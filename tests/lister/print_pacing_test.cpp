// A print on a terminal whose polls may pass it by between its reads, beside one that is asked
// at every poll: the same bytes printed, the same line stopped at, the same progress shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/backend.h"
#include "console/console_state.h"
#include "printing_fixture.h"
#include "support/console_reset.h"

namespace lister {
namespace {

using console::Millis;
using zmt_test::NumberedLines;

const std::size_t kLineSize = NumberedLines(1).size();

// Its clock moves a millisecond every four lines printed into `printer`; an ESC arrives at
// `escape_at`. Like the real terminal it reads what arrived only when a poll
// may read, and shows the live text once it has waited 40 ms.
class PacedTerminal final : public console::Backend {
 public:
  // `screen` reads the model.
  PacedTerminal(bool settled, Millis escape_at, const console::VirtualTerminal& screen,
                std::filesystem::path printer)
      : settled_(settled), escape_at_(escape_at), screen_(screen), printer_(std::move(printer)) {}

  void Bell() override {}
  bool ResetMouse() override { return false; }
  bool Settled() const override { return settled_; }
  Millis Time() const override {
    std::error_code none;
    const std::uintmax_t size = std::filesystem::file_size(printer_, none);
    return Millis{none ? 0 : static_cast<long>(size / kLineSize / 4)};
  }

  void Working(Millis now) override {
    if (now - shown_at_ < Millis{40}) return;
    console::WriteLiveText();
    shown.push_back(screen_.Text(11, 60, 11));
    shown_at_ = now;
  }

  bool Poll(console::PollKind kind, const console::PollPlan& plan) override {
    ++asked;
    if (kind != console::PollKind::Key || !plan.read || escaped_ || Time() < escape_at_) {
      return false;
    }
    escaped_ = true;
    console::Input().Key(console::key::kEscape);
    return true;
  }

  std::vector<std::string> shown;  // the progress each time it was shown
  int asked = 0;

 private:
  bool settled_;
  Millis escape_at_;
  const console::VirtualTerminal& screen_;
  std::filesystem::path printer_;
  bool escaped_ = false;
  Millis shown_at_{0};
};

struct PacedPrint {
  std::string printed;
  std::vector<std::string> shown;
  int asked;
};

class PrintPacingTest : public PrintingTest {
 protected:
  PacedPrint PrintOn(bool settled, int port) {
    console::ResetConsole();
    PacedTerminal paced(settled, Millis{70}, terminal, dir.path() / PortFile(port));
    console::InstallBackend(&paced);
    PrintFile("LPT" + std::to_string(port) + ":");
    console::ResetConsole();
    return {Printed(port), paced.shown, paced.asked};
  }
};

TEST_F(PrintPacingTest, PollsPassingByStopAndShowAsPollsAskingEveryLine) {
  Show(NumberedLines(1000));
  const PacedPrint asked_each_line = PrintOn(false, 1);
  const PacedPrint passed_by = PrintOn(true, 2);
  // About 70 ms of four lines each: stopped on the way, after the line the ESC was read at.
  EXPECT_GT(asked_each_line.printed.size(), NumberedLines(250).size());
  EXPECT_LT(asked_each_line.printed.size(), NumberedLines(300).size());
  EXPECT_EQ(passed_by.printed, asked_each_line.printed);
  EXPECT_EQ(passed_by.shown, asked_each_line.shown);
  ASSERT_EQ(passed_by.shown.size(), 1U);
  // Polls of a line take their read only once a millisecond: the terminal is asked at those.
  EXPECT_LT(passed_by.asked, asked_each_line.asked / 4);
}

}  // namespace
}  // namespace lister
