#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace zmt_test {
namespace {

// The pointers lead into `words`, which must outlive them unchanged; exec needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> Environment(const ChildProcess& child) {
  std::vector<std::string> entries;
  if (child.inherit_environment) {
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view name(*entry, std::strcspn(*entry, "="));
      bool replaced = false;
      for (const std::string& own : child.environment) {
        // The '=' must follow the name directly: an own PATH=/x replaces the inherited PATH, an
        // own PATHEXT=1 does not.
        replaced = replaced || (own.size() > name.size() &&
                                own.compare(0, name.size(), name) == 0 && own[name.size()] == '=');
      }
      if (!replaced) entries.emplace_back(*entry);
    }
  }
  entries.insert(entries.end(), child.environment.begin(), child.environment.end());
  return entries;
}

// chdir(2) takes no path as long as the system's limit: such a directory is entered a level
// at a time. The levels are cut before the fork, so that the child allocates nothing.
std::vector<std::string> Levels(const std::string& directory) {
  std::vector<std::string> levels;
  for (const auto& level : std::filesystem::path(directory)) {
    if (!level.empty()) levels.push_back(level.string());
  }
  return levels;
}

bool Enter(const std::string& directory, const std::vector<std::string>& levels) {
  if (chdir(directory.c_str()) == 0) return true;
  if (errno != ENAMETOOLONG) return false;
  for (const std::string& level : levels) {
    if (chdir(level.c_str()) != 0) return false;
  }
  return true;
}

}  // namespace

ChildResult RunChild(const ChildProcess& child) {
  // The input comes from a file, so a child that does not read it cannot block this process.
  std::FILE* input = std::tmpfile();
  if (!input) throw std::runtime_error("no file for the input");
  std::fwrite(child.input.data(), 1, child.input.size(), input);
  std::fflush(input);
  std::rewind(input);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = child.argv;
  std::vector<std::string> environment = Environment(child);
  const std::vector<char*> argv_pointers = Pointers(argv);
  const std::vector<char*> environment_pointers = Pointers(environment);
  const std::vector<std::string> levels = Levels(child.directory);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(input), STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    if (child.errors_too) dup2(out[1], STDERR_FILENO);
    if (!child.directory.empty() && !Enter(child.directory, levels)) _exit(126);
    execvpe(argv_pointers[0], argv_pointers.data(), environment_pointers.data());
    _exit(127);
  }
  close(out[1]);
  std::fclose(input);
  if (pid < 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + child.argv[0]);
  }

  // Ends with the child, not with the pipe: a process it left behind may hold the pipe open.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  ChildResult result;
  bool closed = false;  // then poll() would not wait
  const auto drain = [&] {
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    }
    closed = n == 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  for (;;) {
    drain();
    if (waitpid(pid, &status, WNOHANG) == pid) {
      drain();
      result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    pollfd ready{out[0], POLLIN, 0};
    poll(&ready, closed ? 0 : 1, closed ? 1 : 10);
  }
  close(out[0]);
  return result;
}

}  // namespace zmt_test
