#include "dos/printer_io_posix.h"

#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "dos/activity.h"
#include "dos/error_numbers.h"

namespace dos {

int WriteToPrinter(int handle, const char* data, std::size_t size,
                   const PrinterPatience& patience) {
  PrinterClock& clock = patience.clock;
  // The patience runs from the first write since the last byte taken that takes none: a
  // printer that takes every line at once costs no clock read.
  std::optional<std::chrono::milliseconds> deadline;
  // A driver that cannot be polled says the handle is writable and then takes nothing: it is
  // asked again after a pause instead of at once.
  bool said_writable = false;
  while (size > 0) {
    const ssize_t n = write(handle, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      deadline.reset();
      said_writable = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return ErrorNumberFromErrno(errno);
    if (!deadline) deadline = clock.Now() + patience.length;
    if (said_writable) clock.Pause(std::chrono::milliseconds(10));
    // Shows the print's progress, and what a resize or a continue asked for, and hears the
    // user while the printer takes its time.
    NoteWait();
    const auto wait = std::max(*deadline - clock.Now(), std::chrono::milliseconds(0));
    if (wait.count() == 0) return error::kDeviceTimeout;
    const PrinterClock::Readiness ready =
        clock.AwaitWritable(handle, std::min(wait, kWaitNoteInterval));
    if (ready.failure != 0) return ready.failure;
    said_writable = ready.writable;
  }
  return 0;
}

bool AwaitCommandEnd(pid_t pid, int& status, const PrinterPatience& patience) {
  PrinterClock& clock = patience.clock;
  const std::chrono::milliseconds deadline = clock.Now() + patience.length;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return true;
    // A wait that fails tells nothing good: taken as an exit with code 1.
    if (ended < 0 && errno != EINTR) {
      status = W_EXITCODE(1, 0);
      return true;
    }
    if (clock.Now() >= deadline) return false;
    clock.Pause(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

bool IsParallelPort(int handle) {
  struct stat st {};
  int status = 0;
  return fstat(handle, &st) == 0 && S_ISCHR(st.st_mode) && ioctl(handle, LPGETSTATUS, &status) == 0;
}

int ParallelPortState(int handle) {
  int status = 0;
  if (ioctl(handle, LPGETSTATUS, &status) < 0) return 0;
  if (status & LP_POUTPA) return error::kOutOfPaper;
  if (!(status & LP_PSELECD)) return error::kDeviceFault;
  if (!(status & LP_PERRORP)) return error::kDeviceTimeout;
  return 0;
}

}  // namespace dos
