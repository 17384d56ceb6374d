#pragma once
// A function that a higher layer installs in a lower one (the console in the DOS services):
// until one is installed, calling it does nothing.
#include <utility>

namespace dos {

template <typename Function>
class Hook {
 public:
  Hook() = default;
  template <typename Installed>
  Hook(Installed function) : function_(std::move(function)) {}

  void operator()() const {
    if (function_) function_();
  }

 private:
  Function function_{};
};

}  // namespace dos
