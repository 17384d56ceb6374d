#include "dos/printer_io_posix.h"

#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "dos/activity.h"
#include "dos/error_numbers.h"

namespace dos {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

int WriteToPrinter(int handle, const char* data, std::size_t size) {
  Clock::time_point deadline = Clock::now() + kPrinterPatience;
  // A driver that cannot be polled reports the handle writable at once: then it is asked
  // again after a pause instead of at once.
  bool polled = false;
  while (size > 0) {
    const ssize_t n = write(handle, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      deadline = Clock::now() + kPrinterPatience;
      polled = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return ErrorNumberFromErrno(errno);
    if (polled) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Shows the print's progress, and what a resize or a continue asked for, while the
    // printer takes its time.
    NoteWait();
    const int wait = MillisecondsUntil(deadline);
    if (wait == 0) return error::kDeviceTimeout;
    pollfd ready{handle, POLLOUT, 0};
    if (poll(&ready, 1, wait) < 0 && errno != EINTR) return ErrorNumberFromErrno(errno);
    polled = true;
  }
  return 0;
}

bool AwaitCommandEnd(pid_t pid, int& status) {
  const Clock::time_point deadline = Clock::now() + kPrinterPatience;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return true;
    // A wait that fails tells nothing good: taken as an exit with code 1.
    if (ended < 0 && errno != EINTR) {
      status = W_EXITCODE(1, 0);
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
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
