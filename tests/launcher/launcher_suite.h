#pragma once
// A suite home for the launcher's end-to-end tests, in a fresh temporary directory:
//   home/     the suite's home (ZMT_ROM), where ZMT_PRGM.CFG goes
//   start/    the directory the launcher starts in, with a stand-in ZEITOMAT.EXE that records
//             the directory it was started in
// and the real zmt_prgm run in it without a terminal.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
  void InstallZeitomat(std::string_view relative) const {
    const auto file = dir.Write(relative, "#!/bin/sh\npwd -P > '" + dir.PathString("started_in") +
                                              "'\necho ZEITOMAT.EXE gestartet\n");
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

  // Runs zmt_prgm in start/ (or `directory`) with this environment and standard input, its
  // output into "output"; returns its exit code (-1 when it had to be killed after 20 s).
  int Run(const std::vector<std::string>& environment, std::string_view input = "") const {
    return RunIn(dir.Path("start"), environment, input);
  }

  int RunIn(const std::filesystem::path& directory, const std::vector<std::string>& environment,
            std::string_view input) const {
    dir.Write("input", input);
    const std::string input_file = dir.PathString("input");
    const std::string output_file = dir.PathString("output");
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(ZMT_PRGM_BINARY), nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
      const int in = open(input_file.c_str(), O_RDONLY);
      const int out = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || chdir(directory.c_str()) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(out, 2);
      execve(ZMT_PRGM_BINARY, argv, envp.data());
      _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Output() const { return dir.Read("output"); }
};

}  // namespace zmt_test
