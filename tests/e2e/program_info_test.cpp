// The real programs asked about themselves: exactly "--help", "-h" or "--version" as the
// whole command line answers on standard output (the usage fits an 80-column terminal) and ends
// with 0; any other command line stays the programs' own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

struct Program {
  const char* name;
  const char* binary;
};
const Program kPrograms[] = {{"zmt_list", ZMT_LIST_BINARY}, {"zmt_prgm", ZMT_PRGM_BINARY}};

// Characters of a UTF-8 text, not bytes: every byte but a continuation byte starts one.
std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

TEST(ProgramInfo, HelpAndVersionAnswerOnStandardOutput) {
  for (const Program& program : kPrograms) {
    for (const char* asked : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(program.name) + " " + asked);
      const ChildResult run = RunChild({.argv = {program.binary, asked}});
      const std::string& usage = run.output;
      EXPECT_EQ(run.exit_code, 0);
      EXPECT_EQ(usage.rfind("Aufruf: " + std::string(program.name), 0), 0u) << usage;
      EXPECT_NE(usage.find("man " + std::string(program.name) + "\n"), std::string::npos);
      std::istringstream lines(usage);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(Characters(line), 79u) << "wider than an 80-column terminal: " << line;
      }
    }
    const ChildResult run = RunChild({.argv = {program.binary, "--version"}});
    EXPECT_EQ(run.output, std::string(program.name) + " 1.0.0\nPC-ZEITOMAT 1.00\n");
    EXPECT_EQ(run.exit_code, 0);
  }
}

// The launcher's job writes a mark; asked for help it runs no job, while any other command
// line (which the launcher does not read) runs it.
TEST(ProgramInfo, LauncherAskedForHelpRunsNoJob) {
  TempDir dir;
  dir.Write("ZMT_PRGM.CFG", "C:" + dir.PathString("") + "\r\necho ran > mark\r\n");
  const std::vector<std::string> environment = {"ZMT_ROM=C:" + dir.PathString(""),
                                                "COMSPEC=/bin/sh"};
  for (const char* asked : {"--help", "-h", "--version"}) {
    RunChild({.argv = {ZMT_PRGM_BINARY, asked}, .environment = environment});
    EXPECT_FALSE(std::filesystem::exists(dir.Path("mark"))) << asked;
  }
  RunChild({.argv = {ZMT_PRGM_BINARY, "--help", "x"}, .environment = environment});
  EXPECT_EQ(dir.Read("mark"), "ran\n");
}

// In a real terminal, command lines near the asking ones are file names as ever.
TEST(ProgramInfo, OtherCommandLinesNameTheListersFile) {
  TempDir dir;
  dir.Write("--help", "Hilfe als Datei\r\n");
  struct Case {
    const char* arguments;
    const char* shown;
  } cases[] = {
      {"./--help", "Hilfe als Datei"},
      {"--HELP", "Hilfe als Datei"},  // the tail is upper-cased and names the file
      {"--help x", "Ungültiger Dateiname oder Datei nicht gefunden !"},
      {"-H", "Ungültiger Dateiname oder Datei nicht gefunden !"},
      {"--version2", "Ungültiger Dateiname oder Datei nicht gefunden !"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments);
    TmuxOptions options;
    options.directory = dir.path().string();
    TmuxSession session(std::string(ZMT_LIST_BINARY) + " " + test.arguments, options);
    EXPECT_TRUE(session.WaitFor(test.shown)) << session.Row(4) << "\n" << session.Row(11);
    EXPECT_EQ(session.Row(1).find("Aufruf"), std::string::npos);
  }
}

}  // namespace
}  // namespace zmt_test
