#pragma once
// A printer clock whose time passes only while it is waited on, so that a printer's patience
// of 10 s runs out in milliseconds. A wait for a handle that cannot take bytes, like a pause,
// takes its whole span at once, unless an event the test planned falls inside it: time then
// stops there and the event runs (a reader that takes its bytes at 5 s, say).
//
//   zmt_test::TestPrinterClock clock;
//   clock.At(std::chrono::seconds(5), [&] { DrainReader(); });
#include <poll.h>

#include <chrono>
#include <functional>
#include <map>

#include "dos/printer_clock.h"

namespace zmt_test {

class TestPrinterClock final : public dos::PrinterClock {
 public:
  using Millis = std::chrono::milliseconds;

  void At(Millis time, std::function<void()> event) { events_.emplace(time, std::move(event)); }

  Millis Now() override { return now_; }

  Readiness AwaitWritable(int handle, Millis longest) override {
    if (!Writable(handle)) Pass(longest);
    return {.writable = Writable(handle)};
  }

  void Pause(Millis span) override {
    paused_ += span;
    Pass(span);
  }

  // The time spent in pauses, not in waits for a handle.
  Millis Paused() const { return paused_; }

 private:
  static bool Writable(int handle) {
    pollfd ready{handle, POLLOUT, 0};
    return poll(&ready, 1, 0) > 0;
  }

  void Pass(Millis span) {
    const Millis end = now_ + span;
    if (!events_.empty() && events_.begin()->first <= end) {
      now_ = std::max(now_, events_.begin()->first);
      const auto event = std::move(events_.begin()->second);
      events_.erase(events_.begin());
      event();
      return;
    }
    now_ = end;
  }

  Millis now_{0};
  Millis paused_{0};
  std::multimap<Millis, std::function<void()>> events_;
};

}  // namespace zmt_test
