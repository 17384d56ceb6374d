#include <poll.h>
#include <time.h>

#include <cerrno>
#include <thread>

#include "dos/error_numbers.h"
#include "dos/printer_clock.h"

namespace dos {
namespace {

class HostClock final : public PrinterClock {
 public:
  // The kernel's tick (a few ms) is fine enough for a patience of seconds and for looks every
  // 40 ms, and costs a fifth of the precise clock: a printer command's table reads it at every
  // line.
  std::chrono::milliseconds Now() override {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::milliseconds{now.tv_sec * 1000 + now.tv_nsec / 1000000};
  }

  Readiness AwaitWritable(int handle, std::chrono::milliseconds longest) override {
    pollfd ready{handle, POLLOUT, 0};
    const int answer = poll(&ready, 1, static_cast<int>(longest.count()));
    if (answer < 0 && errno != EINTR) return {.failure = ErrorNumberFromErrno(errno)};
    return {.writable = answer > 0};
  }

  void Pause(std::chrono::milliseconds span) override { std::this_thread::sleep_for(span); }
};

}  // namespace

PrinterClock& HostPrinterClock() {
  static HostClock clock;
  return clock;
}

}  // namespace dos
