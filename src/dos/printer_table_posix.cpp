#include "dos/printer_table_posix.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "dos/error_numbers.h"
#include "dos/files_posix.h"
#include "dos/printer_io_posix.h"
#include "dos/processes_posix.h"
#include "dos/system_paths_posix.h"

namespace dos::posix {

int PrinterTable::OpenAppend(const std::string& path, int& handle) {
  // Without O_NONBLOCK a FIFO with no reader, or a printer port, could hold the open; it
  // stays on, so that a write waits only as long as the printer's patience.
  const SystemPath at = ForSystem(path);
  const int fd = openat(at.directory, at.name.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return ErrorNumberFromErrno(errno);
  printers_[fd] = Printer{.parallel_port = IsParallelPort(fd)};
  handle = fd;
  return 0;
}

int PrinterTable::OpenCommand(const std::string& command, int& handle) {
  // A printer command that has gone is a write fault, never the end of this program.
  std::signal(SIGPIPE, SIG_IGN);
  ReapLeftCommands();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) < 0) return ErrorNumberFromErrno(errno);
  // Only this end: the command reads as it likes.
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  pid_t pid = 0;
  const int number = SpawnCommand(command, ends[0], pid);
  close(ends[0]);
  if (number != 0) {
    close(ends[1]);
    return number;
  }
  printers_[ends[1]] = Printer{.command = pid};
  handle = ends[1];
  return 0;
}

int PrinterTable::PrinterStatus(int handle) {
  // Asking anything but a parallel port would only fail, once for every printed line.
  const auto found = printers_.find(handle);
  return found != printers_.end() && found->second.parallel_port ? ParallelPortState(handle) : 0;
}

std::optional<int> PrinterTable::Write(int handle, const char* data, std::size_t size) {
  const auto found = printers_.find(handle);
  if (found == printers_.end()) return std::nullopt;
  Printer& printer = found->second;
  if (printer.command != 0 && CommandEndDue(printer) && CommandEnded(printer)) {
    return error::kDeviceFault;
  }
  const int number = WriteToPrinter(handle, data, size, patience_);
  if (number == error::kDeviceTimeout) printer.stalled = true;
  // A reader that has gone may be the command itself: then its status is known now.
  if (number != 0 && printer.command != 0) CommandEnded(printer);
  return number;
}

std::optional<int> PrinterTable::Close(int handle) {
  ReapLeftCommands();
  const auto found = printers_.find(handle);
  if (found == printers_.end()) return std::nullopt;
  const Printer printer = found->second;
  printers_.erase(found);
  if (printer.command == 0) return posix::Close(handle);
  close(handle);
  int status = printer.status;
  // A command that took no byte for so long is not waited for again; one that has all its
  // bytes but has not ended within the patience is left to end on its own: either is
  // reaped later, and its exit status is not known.
  if (!printer.ended && (printer.stalled || !AwaitCommandEnd(printer.command, status, patience_))) {
    left_commands_.push_back(printer.command);
    return 0;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : error::kDeviceFault;
}

// A command that has ended while its pipe is still open takes bytes for no one: looked for
// this often, not at every line; one whose pipe closed fails the write at once.
constexpr std::chrono::milliseconds kCommandEndInterval{40};

bool PrinterTable::CommandEndDue(Printer& printer) {
  const std::chrono::milliseconds now = patience_.clock.Now();
  if (now < printer.next_end_look) return false;
  printer.next_end_look = now + kCommandEndInterval;
  return true;
}

bool PrinterTable::CommandEnded(Printer& printer) {
  if (!printer.ended && waitpid(printer.command, &printer.status, WNOHANG) == printer.command) {
    printer.ended = true;
  }
  return printer.ended;
}

void PrinterTable::ReapLeftCommands() {
  std::erase_if(left_commands_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace dos::posix
