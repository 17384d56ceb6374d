// The real zmt_prgm without a terminal: which job runs where, and how ZEITOMAT.EXE follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "launcher/launcher_suite.h"

namespace {

using zmt_test::LauncherSuite;
using Environment = std::vector<std::string>;

// One row of the table. The test calls `arrange`, runs the launcher with `input`, then looks at
// `effect_file`. Without `effect_directory` the file must hold exactly `effect`; with it, `effect`
// is followed by that directory's real path and a line end.
struct JobCase {
  const char* name;
  // Writes the job (and whatever else the case needs) and adjusts the environment.
  std::function<void(const LauncherSuite&, Environment&)> arrange;
  const char* input;  // standard input, which an interactive interpreter reads
  const char* effect_file;
  std::optional<std::string> effect;  // none: the file must not appear
  const char* effect_directory = "";  // the `pwd -P` an effect holds, when it names one
};

// One entry per name, as a real environment holds it.
void Set(Environment& env, const std::string& name, const std::string& value) {
  // The "=" in the prefix keeps longer names apart: setting PWD removes "PWD=/x" but not
  // "PWD_OLD=/x".
  std::erase_if(env, [&](const std::string& e) { return e.starts_with(name + "="); });
  // An empty value only removes the entry, which is how a case unsets ZMT_ROM. A variable that is
  // present but empty cannot be made this way.
  if (!value.empty()) env.push_back(name + "=" + value);
}

// Pads a command to exactly 124 characters with a shell comment, so its effect stays the same.
// "echo ran > mark.txt" has 19 characters, " #" adds 2 and 103 times 'x' fills the rest. The
// command may have at most 122 characters, or the unsigned subtraction wraps around.
std::string Command124(const std::string& command) {
  return command + " #" + std::string(124 - command.size() - 2, 'x');
}

const JobCase kJobCases[] = {
    {"CommandRunsInTheJobDirectoryOfAnotherDrive",
     [](const LauncherSuite& s, Environment& env) {
       s.dir.MakeDir("d/work");
       Set(env, "ZMT_DRIVE_D", s.dir.PathString("d"));
       // A job is two lines ended by CR LF: the directory, then the command. WORK in capitals has
       // to lead to d/work.
       s.WriteJob("D:\\WORK\r\npwd -P > ran_in.txt\r\n");
     },
     "", "d/work/ran_in.txt", "", "d/work"},
    {"CommandRunsInAJobDirectoryOfTheStartDrive",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       s.WriteJob(s.Dos("work") + "\r\npwd -P > ran_in.txt\r\n");
     },
     "", "work/ran_in.txt", "", "work"},
    {"UnquotedCommandIsCutAtTheComma",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       // Were the whole line passed on, the shell would take "cut.txt," and "cut.txt" as two
       // redirections of one echo, and cut.txt would hold "first echo second".
       s.WriteJob(s.Dos("work") + "\r\necho first > cut.txt, echo second > cut.txt\r\n");
     },
     "", "work/cut.txt", "first\n"},
    {"QuotedCommandKeepsItsComma",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       // The quotes must be gone before the shell sees the line. Left in place, they would make it
       // one long command name and no file would appear.
       s.WriteJob(s.Dos("work") + "\r\n\"echo a,b > quoted.txt\"\r\n");
     },
     "", "work/quoted.txt", "a,b\n"},
    {"LowerCaseShellIsADirectory",
     [](const LauncherSuite& s, Environment&) {
       // Only the capitals SHELL are the special word. In lower case it is a relative directory,
       // looked up from the start directory.
       s.dir.MakeDir("start/shell");
       s.WriteJob("shell\r\necho ran > mark.txt\r\n");
     },
     "", "start/shell/mark.txt", "ran\n"},
    {"DriveThatDoesNotExistLeavesTheDirectory",
     [](const LauncherSuite& s, Environment&) {
       // The directory exists on purpose: if only the unknown drive letter were dropped, mark.txt
       // would land in start/work instead of start.
       s.dir.MakeDir("start/work");
       s.WriteJob("Q:\\WORK\r\necho ran > mark.txt\r\n");
     },
     "", "start/mark.txt", "ran\n"},
    // A quoted item runs on over its line end, but a command line ends at its CR.
    {"CommandEndsAtItsFirstCr",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       s.WriteJob(s.Dos("work") + "\r\n\"echo one > one.txt\r\necho two >> one.txt\"\r\n");
     },
     "", "work/one.txt", "one\n"},
    {"CommandOf124CharactersRuns",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       s.WriteJob(s.Dos("work") + "\r\n" + Command124("echo ran > mark.txt") + "\r\n");
     },
     "", "work/mark.txt", "ran\n"},
    {"CommandOver124CharactersRunsNothing",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       // The extra x falls into the shell comment, so the length of 125 is the only thing that can
       // keep the command from running.
       s.WriteJob(s.Dos("work") + "\r\n" + Command124("echo ran > mark.txt") + "x\r\n");
     },
     "", "work/mark.txt", std::nullopt},
    {"WithoutHomeTheJobFileIsInTheCurrentDirectory",
     [](const LauncherSuite& s, Environment& env) {
       Set(env, "ZMT_ROM", "");
       s.dir.MakeDir("work");
       // With ZMT_ROM removed, the job file has to lie in the directory the launcher is started
       // in.
       s.dir.Write("start/ZMT_PRGM.CFG", s.Dos("work") + "\r\necho ran > mark.txt\r\n");
     },
     "", "work/mark.txt", "ran\n"},
    // An empty command opens the interactive interpreter, here fed from standard input.
    {"NoJobFileOpensTheInterpreterInTheCurrentDirectory", [](const LauncherSuite&, Environment&) {},
     "pwd -P > shell_in.txt\n", "start/shell_in.txt", "", "start"},
    {"WrongHomeOpensTheInterpreterInTheCurrentDirectory",
     [](const LauncherSuite& s, Environment& env) {
       s.WriteJob("SHELL\r\n\r\n");
       // No directory of that name is made, so no job file can be found there.
       Set(env, "ZMT_ROM", s.Dos("nowhere"));
     },
     "pwd -P > shell_in.txt\n", "start/shell_in.txt", "", "start"},
    {"OneItemOnlyOpensTheInterpreterInThatDirectory",
     [](const LauncherSuite& s, Environment&) {
       s.dir.MakeDir("work");
       s.WriteJob(s.Dos("work") + "\r\n");
     },
     "pwd -P > shell_in.txt\n", "work/shell_in.txt", "", "work"},
    // A relative mapping is taken against the start directory once, not at each change.
    {"RelativeDriveMappingHoldsForTheWholeRun",
     [](const LauncherSuite& s, Environment& env) {
       s.dir.MakeDir("start/dd/work");
       // Taken again after the change into start/dd/work, "dd" would mean start/dd/work/dd.
       Set(env, "ZMT_DRIVE_D", "dd");
       s.WriteJob("D:\\WORK\r\npwd -P > ran_in.txt\r\n");
     },
     "", "start/dd/work/ran_in.txt", "", "start/dd/work"},
    {"StartDriveMappedAsDotLeadsBackFromAnotherDrive",
     [](const LauncherSuite& s, Environment& env) {
       s.dir.MakeDir("work");
       // The start directory is now also the root of D. If "." were taken anew after the change of
       // directory, it would mean work, and the way back to start would be lost.
       Set(env, "ZMT_DRIVE_D", ".");
       s.WriteJob(s.Dos("work") + "\r\npwd -P > ran_in.txt\r\n");
     },
     "", "work/ran_in.txt", "", "work"},
    {"HomeWithoutACodePageFormHoldsTheJob",
     [](const LauncherSuite& s, Environment& env) {
       s.dir.MakeDir("work");
       s.dir.Write("Heim€/ZMT_PRGM.CFG", s.Dos("work") + "\r\necho ran > mark.txt\r\n");
       // Code page 437 has no euro sign, so the job is found only if the spelling in ZMT_ROM still
       // leads to this directory.
       Set(env, "ZMT_ROM", s.Dos("Heim€"));
     },
     "", "work/mark.txt", "ran\n"},
    // C mapped elsewhere: the start directory is still where the job file is looked for and
    // where ZEITOMAT.EXE starts.
    {"StartOutsideEveryDriveIsTheCurrentDirectory",
     [](const LauncherSuite& s, Environment& env) {
       s.dir.MakeDir("c");
       Set(env, "ZMT_DRIVE_C", s.dir.PathString("c"));
       Set(env, "ZMT_ROM", "");
       // "C:\" is the root of the mapped directory c, while the launcher itself starts in start,
       // which no longer lies below C.
       s.dir.Write("start/ZMT_PRGM.CFG", "C:\\\r\npwd -P > ran_in.txt\r\n");
     },
     "", "c/ran_in.txt", "", "c"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of JobCase.
// Without it a failure prints the raw bytes of the struct.
void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }

class LauncherJob : public testing::TestWithParam<JobCase> {};

TEST_P(LauncherJob, RunsThenStartsZeitomatInTheStartDirectory) {
  const JobCase& c = GetParam();
  LauncherSuite suite;
  Environment env = suite.Environment();
  // Has to come before the run: it writes the files and changes `env` in place.
  c.arrange(suite, env);

  // The exit code is 0 in every case, even when the command was too long to run.
  EXPECT_EQ(suite.Run(env, c.input), 0) << suite.Output();

  const auto effect = suite.dir.Path(c.effect_file);
  if (c.effect) {
    // `pwd -P` prints the path with symbolic links resolved, hence the comparison with Real and
    // not with the plain path. For "d/work" and an empty effect the file must hold Real("d/work")
    // and a line end.
    const std::string expected =
        *c.effect + (*c.effect_directory ? suite.Real(c.effect_directory) + "\n" : "");
    EXPECT_EQ(suite.dir.Read(c.effect_file), expected) << suite.Output();
  } else {
    EXPECT_FALSE(std::filesystem::exists(effect));
  }
  // Checked for every case: whatever became of the command, ZEITOMAT.EXE follows, and in start
  // rather than in the job's directory.
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start")) << suite.Output();
}

INSTANTIATE_TEST_SUITE_P(Jobs, LauncherJob, testing::ValuesIn(kJobCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LauncherZeitomat, NotStartableEndsWithExitCodeZero) {
  for (const bool present : {false, true}) {
    LauncherSuite suite;
    const auto zeitomat = suite.dir.Path("start/ZEITOMAT.EXE");
    if (present) {
      // Takes away every permission bit. Linux refuses to execute a file without any execute bit
      // even for root, so the case also holds in a container.
      std::filesystem::permissions(zeitomat, std::filesystem::perms::all,
                                   std::filesystem::perm_options::remove);
    } else {
      std::filesystem::remove(zeitomat);
    }
    suite.dir.MakeDir("work");
    suite.WriteJob(suite.Dos("work") + "\r\necho ran > mark.txt\r\n");

    EXPECT_EQ(suite.Run(suite.Environment()), 0) << "present " << present;
    // The job comes first, so its effect is there although nothing can be started afterwards.
    EXPECT_EQ(suite.dir.Read("work/mark.txt"), "ran\n") << "present " << present;
    EXPECT_EQ(suite.ZeitomatStartedIn(), "") << "present " << present;
  }
}

TEST(LauncherZeitomat, FoundWhateverTheCaseOfItsName) {
  LauncherSuite suite;
  std::filesystem::remove(suite.dir.Path("start/ZEITOMAT.EXE"));
  suite.InstallZeitomat("start/zeitomat.exe");

  EXPECT_EQ(suite.Run(suite.Environment()), 0);
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

// A stand-in written as a Linux user would: no interpreter line, or beside a dangling link.
TEST(LauncherZeitomat, AScriptWithoutInterpreterLineRunsThroughTheShell) {
  LauncherSuite suite;
  // The script leaves its directory in started_in, where ZeitomatStartedIn looks for it. The
  // single quotes keep a path with blanks in one piece.
  const auto zeitomat = suite.dir.Write("start/ZEITOMAT.EXE",
                                        "pwd -P > '" + suite.dir.PathString("started_in") + "'\n");
  std::filesystem::permissions(zeitomat, std::filesystem::perms::owner_all);

  EXPECT_EQ(suite.Run(suite.Environment()), 0) << suite.Output();
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

TEST(LauncherZeitomat, ASpellingThatLeadsNowhereGivesWayToOneThatRuns) {
  LauncherSuite suite;
  std::filesystem::remove(suite.dir.Path("start/ZEITOMAT.EXE"));
  // The exact spelling exists as a directory entry but cannot be executed, so the search must go
  // on to zeitomat.exe instead of stopping at the first name that matches.
  std::filesystem::create_symlink(suite.dir.Path("nowhere"), suite.dir.Path("start/ZEITOMAT.EXE"));
  suite.InstallZeitomat("start/zeitomat.exe");

  EXPECT_EQ(suite.Run(suite.Environment()), 0) << suite.Output();
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

// Not shells (a shell mends a stale PWD itself): the interpreter and ZEITOMAT.EXE are a helper
// that shows the directory it runs in and the PWD it was given.
TEST(LauncherChildren, EachSeesTheDirectoryItStartsInAsPwd) {
  LauncherSuite suite;
  const std::string helper = std::string(ZMT_HELPER_DIR) + "/print_cwd_and_exit";
  std::filesystem::remove(suite.dir.Path("start/ZEITOMAT.EXE"));
  std::filesystem::copy_file(helper, suite.dir.Path("start/ZEITOMAT.EXE"));
  suite.dir.MakeDir("work");
  suite.WriteJob(suite.Dos("work") + "\r\nJOB\r\n");
  Environment env = suite.Environment();
  Set(env, "COMSPEC", helper);
  // Correct for ZEITOMAT.EXE but stale for the interpreter, which runs in work. Passed on
  // unchanged, it would show in the first PWD line.
  Set(env, "PWD", suite.dir.PathString("start"));

  EXPECT_EQ(suite.Run(env), 0);
  const std::string work = suite.Real("work");
  const std::string start = suite.Real("start");
  // The helper writes once per start, so the text also fixes the order: first the interpreter in
  // work with -c and the command, then ZEITOMAT.EXE in start with its full path and no arguments.
  EXPECT_EQ(suite.Output(), "cwd=" + work + "\nPWD=" + work + "\narg0=" + helper +
                                "\narg1=-c\narg2=JOB\ncwd=" + start + "\nPWD=" + start +
                                "\narg0=" + start + "/ZEITOMAT.EXE\n");
}

// A relative mapping taken against a child's own directory would name another directory: the
// job's command, the shell and ZEITOMAT.EXE get every mapping absolute, as the launcher took it.
TEST(LauncherChildren, EachGetsTheDriveMappingsAbsolute) {
  for (const bool shell : {false, true}) {
    LauncherSuite suite;
    suite.dir.MakeDir("start/dd/work");
    const std::string mappings =
        "echo \"$ZMT_DRIVE_D $ZMT_DRIVE_E\" >> '" + suite.dir.PathString("mappings") + "'";
    const auto zeitomat = suite.dir.Write("start/ZEITOMAT.EXE", "#!/bin/sh\n" + mappings + "\n");
    std::filesystem::permissions(zeitomat, std::filesystem::perms::owner_all);
    suite.WriteJob(shell ? "SHELL\r\n\r\n" : "D:\\WORK\r\n" + mappings + "\r\n");
    Environment env = suite.Environment();
    Set(env, "ZMT_DRIVE_D", "dd");
    Set(env, "ZMT_DRIVE_E", suite.dir.PathString("home"));

    EXPECT_EQ(suite.Run(env, shell ? mappings + "\n" : ""), 0) << suite.Output();
    const std::string line = suite.Real("start/dd") + " " + suite.dir.PathString("home") + "\n";
    EXPECT_EQ(suite.dir.Read("mappings"), line + line) << "shell " << shell;
  }
}

// Whatever the start directory's name holds, the launcher gets back to it: not to a directory
// whose name looks alike in code page 437, nor to the job's directory, both of which hold a
// ZEITOMAT.EXE of their own.
struct StartCase {
  const char* label;
  const char* start;
  // Directories a wrong conversion of `start` could end in. Each gets its own ZEITOMAT.EXE, so a
  // mix-up shows as a wrong directory and not as a failed start.
  std::vector<const char*> look_alikes;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.label; }

// Names that are ordinary on Linux but special in DOS paths: "v?w" read as a pattern also matches
// vxw, "a\b" read as a path is b inside a, and § sits at 0x15 among the control codes of code page
// 437.
const StartCase kStartCases[] = {
    {"Colon", "a:b", {}},
    {"Quote", "x\"y", {}},
    {"Bar", "p|q", {}},
    {"QuestionMark", "v?w", {"vxw"}},
    {"Euro", "Zeit€", {"Zeit™"}},
    {"TradeMark", "Zeit™", {"Zeit€"}},
    {"NoCodePageForm", "日本", {"ab"}},
    {"Backslash", "a\\b", {"a/b"}},
    {"ControlRange", "Heft §15", {}},
    {"TrailingBlank", "ende ", {"ende"}},
    {"Plain", "plain", {}},
};

class LauncherStart : public testing::TestWithParam<StartCase> {};

TEST_P(LauncherStart, ReturnsToTheDirectoryItStartedIn) {
  const StartCase& c = GetParam();
  LauncherSuite suite;
  suite.dir.MakeDir(c.start);
  suite.InstallZeitomat(std::string(c.start) + "/ZEITOMAT.EXE");
  for (const char* other : c.look_alikes) {
    suite.dir.MakeDir(other);
    suite.InstallZeitomat(std::string(other) + "/ZEITOMAT.EXE");
  }
  suite.dir.MakeDir("work");
  // A launcher that stayed in the job's directory would find this one and still end with 0; only
  // the recorded directory tells.
  suite.InstallZeitomat("work/ZEITOMAT.EXE");
  suite.WriteJob(suite.Dos("work") + "\r\npwd -P > ran_in.txt\r\n");

  EXPECT_EQ(suite.RunIn(suite.dir.Path(c.start), suite.Environment(), ""), 0) << suite.Output();
  EXPECT_EQ(suite.dir.Read("work/ran_in.txt"), suite.Real("work") + "\n");
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real(c.start)) << suite.Output();
}

INSTANTIATE_TEST_SUITE_P(Directories, LauncherStart, testing::ValuesIn(kStartCases),
                         [](const auto& test) { return std::string(test.param.label); });

TEST(LauncherSample, BundledSuiteRunsItsJobAndStartsTheStandIn) {
  LauncherSuite suite;  // only its runner: the sample's own files are used where they lie
  const auto sample = std::filesystem::path(ZMT_SOURCE_DIR) / "samples/suite";

  // The environment is built from nothing, so ZMT_ROM is unset and the job file comes from the
  // sample directory itself. "exit" ends an interpreter that reads standard input.
  EXPECT_EQ(suite.RunIn(sample, {"PATH=/usr/bin:/bin", "COMSPEC=/bin/sh"}, "exit\n"), 0);
  EXPECT_NE(suite.Output().find("ZEITOMAT.EXE"), std::string::npos) << suite.Output();
}

}  // namespace
