#pragma once
// A suite home for the launcher's end-to-end tests, in a fresh temporary directory:
//   home/     the suite's home (ZMT_ROM), where ZMT_PRGM.CFG goes
//   start/    the directory the launcher starts in, with a stand-in ZEITOMAT.EXE that records
//             the directory it was started in
// and the real zmt_prgm run in it without a terminal.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace zmt_test {

class LauncherSuite {
 public:
  LauncherSuite() {
    dir.MakeDir("home");
    dir.MakeDir("start");
    InstallZeitomat("start/ZEITOMAT.EXE");
  }

  TempDir dir;

  // The stand-in for the suite's main program: says it was started and records where.
  std::string ZeitomatScript() const {
    return "#!/bin/sh\npwd -P > '" + dir.PathString("started_in") +
           "'\necho ZEITOMAT.EXE gestartet\n";
  }
  void InstallZeitomat(std::string_view relative) const {
    const auto file = dir.Write(relative, ZeitomatScript());
    std::filesystem::permissions(file, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }

  void WriteJob(std::string_view bytes) const { dir.Write("home/ZMT_PRGM.CFG", bytes); }

  // The DOS name of a directory in the suite: drive C is the host's root.
  std::string Dos(std::string_view relative) const { return "C:" + dir.PathString(relative); }

  // The host directory, resolved, as `pwd -P` writes it.
  std::string Real(std::string_view relative) const {
    return std::filesystem::canonical(dir.Path(relative)).string();
  }

  // Where ZEITOMAT.EXE was started; empty when it was not.
  std::string ZeitomatStartedIn() const { return FirstLine(dir.Read("started_in")); }

  // The environment the launcher gets: a known interpreter and the suite's home.
  std::vector<std::string> Environment() const {
    return {"PATH=/usr/local/bin:/usr/bin:/bin", "COMSPEC=/bin/sh", "ZMT_ROM=" + Dos("home")};
  }

  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  // Runs zmt_prgm in start/ (or `directory`) with this environment and standard input, and
  // keeps what it wrote for Output(); returns its exit code (-1 when it was killed after 20 s).
  int Run(const std::vector<std::string>& environment, std::string_view input = "") {
    return RunIn(dir.Path("start"), environment, input);
  }

  int RunIn(const std::filesystem::path& directory, const std::vector<std::string>& environment,
            std::string_view input) {
    const ChildResult run = RunChild({.argv = {ZMT_PRGM_BINARY},
                                      .directory = directory.string(),
                                      .environment = environment,
                                      .inherit_environment = false,
                                      .input = std::string(input),
                                      .errors_too = true});
    output_ = run.output;
    return run.exit_code;
  }

  const std::string& Output() const { return output_; }

 private:
  std::string output_;
};

}  // namespace zmt_test
