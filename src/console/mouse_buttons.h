#pragma once
// Held button states from mouse reports. A press stays down until its release, and every
// change of a button waits until at least one status has seen the one before it, so a short
// click is never lost and two clicks never merge, even when they arrive in one read.
// Positions are screen cells; the middle button is never reported.
#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

enum class MouseButton { Left, Middle, Right };

struct MouseReport {
  enum class Kind { Press, Release, Motion };
  Kind kind = Kind::Motion;
  MouseButton button = MouseButton::Left;
  int row = 1;     // 1 to 25
  int column = 1;  // 1 to 80
};

struct MouseState {
  bool left = false;
  bool right = false;
  int row = 1;
  int column = 1;
};

class MouseButtons {
 public:
  void Add(const MouseReport& report);
  // The state one status call sees; reports that may take effect are applied first.
  MouseState Take();
  // A button is down and no report waits to change it.
  bool Held() const { return count_ == 0 && (state_.left || state_.right); }
  // A report waits for the next status.
  bool Waiting() const { return count_ != 0; }
  void MoveTo(int row, int column);
  void Clear();

 private:
  bool Apply(const MouseReport& report);  // false: the report must wait for the next status

  // Reports not yet applied, oldest first; a full queue merges motion and drops the rest.
  static constexpr std::size_t kCapacity = 64;
  std::array<MouseReport, kCapacity> queue_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  MouseState state_;
  bool left_unseen_ = false;   // changed since the last status
  bool right_unseen_ = false;
};

}  // namespace console
