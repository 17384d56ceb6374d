#pragma once
// The operating system under the DOS services. Every call the services make into the host goes
// through this interface, so that a test can put a host of its own in its place (to make a
// drive "not ready" at a chosen read, say). Failures come back as run-time error numbers,
// 0 for none; the POSIX host turns errno into them in one table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/printer_clock.h"

namespace dos {

enum class EntryKind { Missing, Regular, Directory, Other };

struct EntryInfo {
  EntryKind kind = EntryKind::Missing;
  bool executable = false;  // a regular file this process may run
};

// Paths and texts here are host texts (UTF-8), never code page 437. A path too long for the
// system is taken from the working directory or the start directory where that makes it short;
// a start directory that deep, held open from the start, is entered again by that handle.
class Host {
 public:
  virtual ~Host() = default;

  virtual std::optional<std::string> Variable(const std::string& name) = 0;
  // Sets a variable for this program and every program it starts from now on.
  virtual void PutVariable(const std::string& name, const std::string& value) = 0;
  // True when an executable of this name is found on PATH.
  virtual bool OnSearchPath(const std::string& command) = 0;

  // A missing entry is no failure: it is reported as EntryKind::Missing.
  virtual int Inspect(const std::string& path, EntryInfo& info) = 0;
  // The names in a directory, without "." and "..", in no particular order.
  virtual int ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
  virtual int WorkingDirectory(std::string& path) = 0;
  virtual int ChangeWorkingDirectory(const std::string& path) = 0;
  // The path with symbolic links and "." / ".." resolved.
  virtual int RealPath(const std::string& path, std::string& real) = 0;

  // Regular files only, never waiting: anything else is refused with 75.
  virtual int OpenRead(const std::string& path, int& handle) = 0;
  // A regular file, created or emptied.
  virtual int OpenWrite(const std::string& path, int& handle) = 0;
  // A printer path: a device or a file (created, appended to), opened without waiting.
  virtual int OpenAppend(const std::string& path, int& handle) = 0;
  // A printer command: "/bin/sh -c command" reading what is written to the handle, its
  // output thrown away.
  virtual int OpenCommand(const std::string& command, int& handle) = 0;
  // Reads from byte `offset` (0-based) of a regular file; `got` is 0 at the end of the data.
  virtual int Read(int handle, std::int64_t offset, char* buffer, std::size_t size,
                   std::size_t& got) = 0;
  // Writes all of it or fails. A printer that takes no byte for the patience is not ready (24).
  virtual int Write(int handle, const char* data, std::size_t size) = 0;
  // A parallel port's state before a line is printed: 27 out of paper, 25 off line, 24 not
  // ready; 0 for anything that is not a parallel port, which is not asked.
  virtual int PrinterStatus(int handle) = 0;
  // Frees the handle whatever it returns; a printer command that ended badly gives 25. A
  // command is waited for the patience at most (not at all after a write timed out); one still
  // running then is left to end on its own.
  virtual int Close(int handle) = 0;

  // Runs a program found on PATH (or by its path) as a child and waits for it; its exit code
  // does not matter. SIGINT and SIGQUIT are ignored here while it runs. Here and in Exec the
  // new program's PWD names the directory it starts in.
  virtual int RunChild(const std::vector<std::string>& argv) = 0;
  // Replaces this process (a file of no known format runs through /bin/sh, as execvp(3)
  // does); returns only when that failed.
  virtual int Exec(const std::string& path, const std::vector<std::string>& argv) = 0;
};

// The host the services use now.
Host& TheHost();
// The real one, whose printers have the patience of kPrinterPatience on the host's clock.
Host& PosixHost();
// Another real one, for tests whose printers wait on a clock of their own.
std::unique_ptr<Host> NewPosixHost(const PrinterPatience& patience);

// Puts another host in place for as long as this object lives (tests only).
class ScopedHost {
 public:
  explicit ScopedHost(Host& host);
  ~ScopedHost();
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  Host* previous_;
};

}  // namespace dos
