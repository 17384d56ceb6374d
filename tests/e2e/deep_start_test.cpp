// A start directory deeper than the system takes a path whole: the launcher goes back to it
// exactly and starts the ZEITOMAT.EXE there, and the lister opens a file named from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "launcher/launcher_suite.h"
#include "support/deep_directory.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace {

using zmt_test::DeepDirectory;
using zmt_test::LauncherSuite;

struct StartCase {
  const char* label;
  bool deep;
  bool removed;  // by the job: step 10 fails, and the job directory's ZEITOMAT.EXE starts
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.label; }

class LauncherStartDirectory : public testing::TestWithParam<StartCase> {};

TEST_P(LauncherStartDirectory, IsReturnedToExactlyWhileItExists) {
  const StartCase& c = GetParam();
  LauncherSuite suite;
  suite.dir.MakeDir("work");
  // This copy starts once the start directory is gone. While that directory exists, the two places
  // tell a correct return from a launcher that stayed in the job directory.
  suite.InstallZeitomat("work/ZEITOMAT.EXE");
  suite.dir.MakeDir("tief");
  // Filled only for deep cases. Declared after the suite, it is destroyed before the suite's
  // directory.
  std::optional<DeepDirectory> deep;
  std::string start = suite.Real("start");
  std::string top = suite.dir.PathString("start");
  if (c.deep) {
    deep.emplace(suite.Real("tief"));
    deep->Write("ZEITOMAT.EXE", suite.ZeitomatScript(), true);
    start = deep->Path();
    top = suite.dir.PathString("tief");
  }
  // Deleting from the top takes the whole tree along, so for DeepRemoved "tief" goes with
  // everything below it. This command writes no ran_in.txt, hence the conditional check after the
  // run.
  const std::string command = c.removed ? "rm -rf '" + top + "'" : "pwd -P > ran_in.txt";
  suite.WriteJob(suite.Dos("work") + "\r\n" + command + "\r\n");

  EXPECT_EQ(suite.RunIn(start, suite.Environment(), ""), 0) << suite.Output();
  if (!c.removed) {
    EXPECT_EQ(suite.dir.Read("work/ran_in.txt"), suite.Real("work") + "\n");
  }
  EXPECT_EQ(suite.ZeitomatStartedIn(), c.removed ? suite.Real("work") : start) << suite.Output();
}

// The shallow start that stays in place is left out here; LauncherStart's "Plain" case in
// launcher_job_test.cpp runs it.
INSTANTIATE_TEST_SUITE_P(Starts, LauncherStartDirectory,
                         testing::Values(StartCase{"Deep", true, false},
                                         StartCase{"DeepRemoved", true, true},
                                         StartCase{"Removed", false, true}),
                         [](const auto& test) { return std::string(test.param.label); });

TEST(ListerDeepStart, OpensAFileNamedFromIt) {
  zmt_test::TempDir dir;
  const DeepDirectory deep(std::filesystem::canonical(dir.path()));
  deep.Write("kurz.txt", "Erste Zeile\r\nZweite Zeile\r\n");
  // The shell enters the directory first, so the lister gets only the relative name. With `&&`, a
  // failed entry starts no lister at all.
  dir.Write("enter", deep.EnterCommand() + " && exec " + ZMT_LIST_BINARY + " kurz.txt\n");
  zmt_test::TmuxOptions options;
  options.env = {{"ZMT_ROM", dir.path().string()}};
  zmt_test::TmuxSession tmux("sh " + dir.PathString("enter"), options);

  // Waiting for the second line means the first, 11 characters padded with 69 blanks to 80
  // columns, should already be drawn above it.
  ASSERT_TRUE(tmux.WaitFor("Zweite Zeile")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(4), "Erste Zeile" + std::string(69, ' ')) << tmux.Screen();
}

}  // namespace
