#include "dos/processes_posix.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "dos/error_numbers.h"
#include "dos/system_paths_posix.h"

extern char** environ;

namespace dos::posix {
namespace {

// Signal dispositions set for a while and put back afterwards.
class SignalDispositions {
 public:
  SignalDispositions(void (*disposition)(int), std::initializer_list<int> signals) {
    struct sigaction action {};
    action.sa_handler = disposition;
    sigemptyset(&action.sa_mask);
    for (int signal : signals) {
      struct sigaction old {};
      sigaction(signal, &action, &old);
      saved_.emplace_back(signal, old);
    }
  }
  ~SignalDispositions() {
    for (const auto& [signal, old] : saved_) sigaction(signal, &old, nullptr);
  }
  SignalDispositions(const SignalDispositions&) = delete;
  SignalDispositions& operator=(const SignalDispositions&) = delete;

 private:
  std::vector<std::pair<int, struct sigaction>> saved_;
};

// A child gets every signal in its default state and none blocked, whatever this process
// ignores meanwhile.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

std::vector<char*> ArgumentVector(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Children read PWD as the directory they start in: it must name the working directory, which
// may have changed since this program was given it. A PWD that still names it is kept as
// spelled (through links), as a shell keeps it.
void NameWorkingDirectoryInPwd() {
  struct stat pwd {};
  struct stat here {};
  const char* value = std::getenv("PWD");
  if (value && value[0] == '/' && stat(value, &pwd) == 0 && stat(".", &here) == 0 &&
      pwd.st_dev == here.st_dev && pwd.st_ino == here.st_ino) {
    return;
  }
  std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
  if (cwd) setenv("PWD", cwd.get(), 1);
}

int WaitFor(pid_t pid, int& status) {
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return ErrorNumberFromErrno(errno);
  }
  return 0;
}

}  // namespace

int RunChild(const std::vector<std::string>& argv) {
  // As system(3) does: Ctrl+C ends the child, not this program.
  SignalDispositions ignored(SIG_IGN, {SIGINT, SIGQUIT});
  NameWorkingDirectoryInPwd();
  SpawnAttributes attributes;
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0].c_str(), nullptr, attributes.get(),
                                 ArgumentVector(argv).data(), environ);
  if (error != 0) return ErrorNumberFromErrno(error);
  int status = 0;
  return WaitFor(pid, status);
}

int Exec(const std::string& path, const std::vector<std::string>& argv) {
  // Signals this program ignores would stay ignored in the new one.
  const SignalDispositions defaults(SIG_DFL, {SIGPIPE, SIGXFSZ});
  NameWorkingDirectoryInPwd();
  // The program lies in the working directory, so a name too long is taken from there.
  const SystemPath at = ForSystem(path);
  if (at.directory != AT_FDCWD) return ErrorNumberFromErrno(ENAMETOOLONG);
  execv(at.name.c_str(), ArgumentVector(argv).data());
  if (errno == ENOEXEC) {
    // A file of no known format is a script for the shell, as execvp(3) takes it.
    std::vector<std::string> script = {"/bin/sh", at.name};
    script.insert(script.end(), argv.begin() + 1, argv.end());
    execv("/bin/sh", ArgumentVector(script).data());
  }
  return ErrorNumberFromErrno(errno);
}

int SpawnCommand(const std::string& command, int input, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  // A spooler's messages must not write over the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  SpawnAttributes attributes;
  const std::vector<std::string> argv = {"/bin/sh", "-c", command};
  const int error = posix_spawn(&pid, "/bin/sh", &actions, attributes.get(),
                                ArgumentVector(argv).data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? 0 : ErrorNumberFromErrno(error);
}

}  // namespace dos::posix
