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
  // Waits at most `longest` for the handle to take bytes (an interruption ends the wait
  // early); 0, or the number of the host's failure.
  virtual int AwaitWritable(int handle, std::chrono::milliseconds longest) = 0;
  virtual void Pause(std::chrono::milliseconds span) = 0;
};

// The host's steady clock, poll(2) and sleeping.
PrinterClock& HostPrinterClock();

inline constexpr std::chrono::milliseconds kPrinterPatience{10000};

// How long a printer that takes nothing, or a command that does not end, is waited for.
struct PrinterPatience {
  PrinterClock& clock = HostPrinterClock();
  std::chrono::milliseconds length = kPrinterPatience;
};

}  // namespace dos
