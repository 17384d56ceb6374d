#include <poll.h>

#include <cerrno>
#include <thread>

#include "dos/error_numbers.h"
#include "dos/printer_clock.h"

namespace dos {
namespace {

class HostClock final : public PrinterClock {
 public:
  std::chrono::milliseconds Now() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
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
