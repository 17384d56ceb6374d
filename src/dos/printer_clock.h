#pragma once
// The time a printer's patience is measured on, and the waits spent on it. The programs use
// the host's own; a test hands in one whose time passes only while it is waited on, so that a
// rule of 10 s takes milliseconds.
#include <chrono>

namespace dos {

class PrinterClock {
 public:
  virtual ~PrinterClock() = default;

  virtual std::chrono::milliseconds Now() = 0;

  // What a wait for a handle to take bytes ended with.
  struct Readiness {
    bool writable = false;  // the host says it takes bytes now
    int failure = 0;        // the number of the host's failure
  };
  // Waits at most `longest` for the handle to take bytes (an interruption ends the wait early).
  virtual Readiness AwaitWritable(int handle, std::chrono::milliseconds longest) = 0;
  virtual void Pause(std::chrono::milliseconds span) = 0;
};

// The host's monotonic clock at its tick, poll(2) and sleeping.
PrinterClock& HostPrinterClock();

inline constexpr std::chrono::milliseconds kPrinterPatience{10000};

// How long a printer that takes nothing, or a command that does not end, is waited for.
struct PrinterPatience {
  PrinterClock& clock = HostPrinterClock();
  std::chrono::milliseconds length = kPrinterPatience;
};

}  // namespace dos
