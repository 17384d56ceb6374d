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

  int AwaitWritable(int handle, Millis longest) override {
    pollfd ready{handle, POLLOUT, 0};
    if (poll(&ready, 1, 0) == 0) Pass(longest);
    return 0;
  }

  void Pause(Millis span) override { Pass(span); }

 private:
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
  std::multimap<Millis, std::function<void()>> events_;
};

}  // namespace zmt_test
