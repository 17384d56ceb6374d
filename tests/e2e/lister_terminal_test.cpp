// The lister under the TERM a user brings: a terminal that terminfo has no entry for is drawn
// as xterm is, and a line after the end says so; a terminal it cannot draw on is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

constexpr char kMadeUpTerm[] = "zmt-no-such-terminal";

class ListerTerminal : public ::testing::Test {
 protected:
  ListerTerminal() {
    std::ifstream sample(std::string(ZMT_SOURCE_DIR) + "/samples/BEISPIEL.TXT", std::ios::binary);
    dir_.Write("beispiel.txt", std::string(std::istreambuf_iterator<char>(sample), {}));
  }

  // The lister on the sample, its standard error into the file `errors`; `term` is a TERM
  // assignment for env(1), or its -u.
  TmuxSession Start(const std::string& term, const std::string& errors = "errors") const {
    TmuxOptions options;
    options.directory = dir_.PathString(".");
    return TmuxSession("env " + term + " " + ZMT_LIST_BINARY + " beispiel.txt 2> " + errors,
                       options);
  }

  TempDir dir_;
};

TEST_F(ListerTerminal, ATermWithoutEntryIsDrawnAsXtermAndNamedAfterTheEnd) {
  TmuxSession xterm = Start("TERM=xterm-256color", "xterm-errors");
  ASSERT_TRUE(xterm.WaitFor("[ENDE]")) << xterm.Screen();
  TmuxSession unknown = Start(std::string("TERM=") + kMadeUpTerm);
  ASSERT_TRUE(unknown.WaitFor("[ENDE]")) << unknown.Screen();
  EXPECT_EQ(unknown.CaptureEscapes(), xterm.CaptureEscapes());
  EXPECT_EQ(unknown.Format("#{alternate_on}#{mouse_sgr_flag}"), "11");
  EXPECT_EQ(dir_.Read("errors"), "");  // nothing while it runs

  for (const TmuxSession* session : {&xterm, &unknown}) {
    session->SendMouse(0, true, 25, 76);  // [ENDE]
    session->SendMouse(0, false, 25, 76);
    ASSERT_TRUE(session->WaitForGone("00001:001")) << session->Screen();
  }
  EXPECT_EQ(unknown.CaptureEscapes(), xterm.CaptureEscapes());

  unknown.SendKeys({"Escape"});
  ASSERT_TRUE(unknown.WaitFor("[J]a")) << unknown.Screen();
  unknown.SendKeys({"J"});
  EXPECT_EQ(unknown.WaitForExit(), 0) << unknown.Screen();
  EXPECT_EQ(unknown.Format("#{alternate_on}#{mouse_any_flag}"), "00");
  EXPECT_EQ(dir_.Read("errors"), std::string("zmt_list: TERM=") + kMadeUpTerm +
                                     " nennt keinen terminfo-Eintrag; die eingebaute "
                                     "xterm-artige Beschreibung wurde verwendet.\n");
}

// No terminal named, or one that names itself unable to place the cursor: nothing to draw on.
TEST_F(ListerTerminal, ATermThatCannotBeDrawnOnIsRefused) {
  struct Case {
    std::string term;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"-u TERM", "Das Terminal (TERM) ist unbekannt."},
      {"TERM=", "Das Terminal (TERM) ist unbekannt."},
      {"TERM=dumb", "Das Terminal (TERM) kann den Cursor nicht setzen."},
  };
  for (const Case& refused : cases) {
    TmuxSession session = Start(refused.term);
    EXPECT_EQ(session.WaitForExit(), 1) << refused.term << session.Screen();
    EXPECT_EQ(dir_.Read("errors"), "zmt_list: " + refused.message + "\n") << refused.term;
  }
}

}  // namespace
}  // namespace zmt_test
