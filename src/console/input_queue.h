#pragma once
// Where every backend delivers its input: keys wait in the type-ahead buffer until the program
// reads them, mouse reports go to the mouse driver.
#include <array>
#include <cstddef>
#include <cstdint>

#include "console/input/input_decoder.h"

namespace console {

class InputQueue final : public InputSink {
 public:
  void Key(std::int16_t key_code) override;  // a full buffer drops the key
  void Mouse(const MouseReport& report) override;

  bool KeyWaiting() const { return count_ != 0; }
  std::int16_t TakeKey();  // 0 when none waits
  void Clear();

 private:
  std::array<std::int16_t, 16> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace console
