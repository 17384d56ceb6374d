#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>

#include "dos/error_numbers.h"
#include "dos/host.h"
#include "dos/printer_io_posix.h"
#include "dos/system_paths_posix.h"

extern char** environ;

namespace dos {
namespace {

int FromErrno() { return ErrorNumberFromErrno(errno); }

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
    if (errno != EINTR) return FromErrno();
  }
  return 0;
}

class PosixHostImpl final : public Host {
 public:
  explicit PosixHostImpl(const PrinterPatience& patience) : patience_(patience) {
    KeepStartDirectory();
  }

  std::optional<std::string> Variable(const std::string& name) override {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  }

  void PutVariable(const std::string& name, const std::string& value) override {
    setenv(name.c_str(), value.c_str(), 1);
  }

  bool OnSearchPath(const std::string& command) override {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string list = path;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = list.find(':', start);
      std::string dir = list.substr(start, end == std::string::npos ? end : end - start);
      if (dir.empty()) dir = ".";
      if (access((dir + "/" + command).c_str(), X_OK) == 0) return true;
      if (end == std::string::npos) return false;
      start = end + 1;
    }
  }

  int Inspect(const std::string& path, EntryInfo& info) override {
    struct stat st {};
    info = {};
    const SystemPath at = ForSystem(path);
    if (fstatat(at.directory, at.name.c_str(), &st, 0) < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return 0;
      return FromErrno();
    }
    if (S_ISREG(st.st_mode)) {
      info.kind = EntryKind::Regular;
      info.executable = faccessat(at.directory, at.name.c_str(), X_OK, 0) == 0;
    } else if (S_ISDIR(st.st_mode)) {
      info.kind = EntryKind::Directory;
    } else {
      info.kind = EntryKind::Other;
    }
    return 0;
  }

  int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    names.clear();
    const SystemPath at = ForSystem(path);
    const int fd = openat(at.directory, at.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FromErrno();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
    if (!dir) {
      close(fd);
      return FromErrno();
    }
    while (const dirent* entry = readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    return 0;
  }

  int WorkingDirectory(std::string& path) override {
    std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
    if (!cwd) return FromErrno();
    path = cwd.get();
    return 0;
  }

  int ChangeWorkingDirectory(const std::string& path) override {
    return ChangeDirectoryTo(path) < 0 ? FromErrno() : 0;
  }

  int RealPath(const std::string& path, std::string& real) override {
    std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
    if (!resolved) return FromErrno();
    real = resolved.get();
    return 0;
  }

  int OpenRead(const std::string& path, int& handle) override {
    // O_NONBLOCK: a FIFO must not wait for a writer before it is refused.
    return OpenRegular(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, handle);
  }

  int OpenWrite(const std::string& path, int& handle) override {
    return OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, handle);
  }

  int OpenAppend(const std::string& path, int& handle) override {
    // Without O_NONBLOCK a FIFO with no reader, or a printer port, could hold the open; it
    // stays on, so that a write waits only as long as the printer's patience.
    const SystemPath at = ForSystem(path);
    const int fd = openat(at.directory, at.name.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return FromErrno();
    printers_[fd] = Printer{.parallel_port = IsParallelPort(fd)};
    handle = fd;
    return 0;
  }

  int OpenCommand(const std::string& command, int& handle) override {
    IgnoreBrokenPipes();
    ReapLeftCommands();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) < 0) return FromErrno();
    // Only this end: the command reads as it likes.
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    // A spooler's messages must not write over the screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    SpawnAttributes attributes;
    const std::vector<std::string> argv = {"/bin/sh", "-c", command};
    pid_t pid = 0;
    const int error = posix_spawn(&pid, "/bin/sh", &actions, attributes.get(),
                                  ArgumentVector(argv).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (error != 0) {
      close(ends[1]);
      return ErrorNumberFromErrno(error);
    }
    printers_[ends[1]] = Printer{.command = pid};
    handle = ends[1];
    return 0;
  }

  int Read(int handle, std::int64_t offset, char* buffer, std::size_t size,
           std::size_t& got) override {
    for (;;) {
      const ssize_t n = pread(handle, buffer, size, static_cast<off_t>(offset));
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return FromErrno();
    }
  }

  int Write(int handle, const char* data, std::size_t size) override {
    if (auto found = printers_.find(handle); found != printers_.end()) {
      Printer& printer = found->second;
      if (printer.command != 0 && CommandEnded(printer)) return error::kDeviceFault;
      const int number = WriteToPrinter(handle, data, size, patience_);
      if (number == error::kDeviceTimeout) printer.stalled = true;
      return number;
    }
    while (size > 0) {
      const ssize_t n = write(handle, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return FromErrno();
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return 0;
  }

  int PrinterStatus(int handle) override {
    // Asking anything but a parallel port would only fail, once for every printed line.
    const auto found = printers_.find(handle);
    return found != printers_.end() && found->second.parallel_port ? ParallelPortState(handle) : 0;
  }

  int Close(int handle) override {
    ReapLeftCommands();
    const auto found = printers_.find(handle);
    const Printer printer = found != printers_.end() ? found->second : Printer{};
    if (found != printers_.end()) printers_.erase(found);
    if (printer.command == 0) return close(handle) < 0 && errno != EINTR ? FromErrno() : 0;
    close(handle);
    int status = printer.status;
    // A command that took no byte for so long is not waited for again; one that has all its
    // bytes but has not ended within the patience is left to end on its own: either is
    // reaped later, and its exit status is not known.
    if (!printer.ended &&
        (printer.stalled || !AwaitCommandEnd(printer.command, status, patience_))) {
      left_commands_.push_back(printer.command);
      return 0;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : error::kDeviceFault;
  }

  int RunChild(const std::vector<std::string>& argv) override {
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

  int Exec(const std::string& path, const std::vector<std::string>& argv) override {
    // Signals this program ignores would stay ignored in the new one.
    const SignalDispositions defaults(SIG_DFL, {SIGPIPE, SIGXFSZ});
    NameWorkingDirectoryInPwd();
    // The program lies in the working directory, so a name too long is taken from there.
    const SystemPath at = ForSystem(path);
    if (at.directory != AT_FDCWD) {
      errno = ENAMETOOLONG;
      return FromErrno();
    }
    execv(at.name.c_str(), ArgumentVector(argv).data());
    if (errno == ENOEXEC) {
      // A file of no known format is a script for the shell, as execvp(3) takes it.
      std::vector<std::string> script = {"/bin/sh", at.name};
      script.insert(script.end(), argv.begin() + 1, argv.end());
      execv("/bin/sh", ArgumentVector(script).data());
    }
    return FromErrno();
  }

 private:
  // A handle opened by OpenAppend or OpenCommand.
  struct Printer {
    pid_t command = 0;  // the printer command reading from it; 0 for a path
    bool ended = false;
    int status = 0;  // the command's wait status once it has ended
    bool parallel_port = false;
    bool stalled = false;  // a write timed out
  };

  static void IgnoreBrokenPipes() {
    // A printer command that has gone is a write fault, never the end of this program.
    std::signal(SIGPIPE, SIG_IGN);
  }

  static int OpenRegular(const std::string& path, int flags, int& handle) {
    const SystemPath at = ForSystem(path);
    const int fd = openat(at.directory, at.name.c_str(), flags, 0666);
    if (fd < 0) return errno == ENXIO ? error::kAccessRefused : FromErrno();
    struct stat st {};
    if (fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return error::kAccessRefused;
    }
    handle = fd;
    return 0;
  }

  static bool CommandEnded(Printer& printer) {
    if (!printer.ended && waitpid(printer.command, &printer.status, WNOHANG) == printer.command) {
      printer.ended = true;
    }
    return printer.ended;
  }

  void ReapLeftCommands() {
    std::erase_if(left_commands_, [](pid_t pid) {
      int status = 0;
      return waitpid(pid, &status, WNOHANG) != 0;
    });
  }

  PrinterPatience patience_;
  std::map<int, Printer> printers_;
  std::vector<pid_t> left_commands_;
};

}  // namespace

Host& PosixHost() {
  static PosixHostImpl host{PrinterPatience{}};
  return host;
}

std::unique_ptr<Host> NewPosixHost(const PrinterPatience& patience) {
  return std::make_unique<PosixHostImpl>(patience);
}

}  // namespace dos
