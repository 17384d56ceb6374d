#pragma once
// What every dialog of the lister shares: the box of Screen part 5 and where its texts go, the
// labels that a click stands for, one poll of the keyboard and the mouse, and the alert box.
#include <cstdint>
#include <span>

#include "console/key_codes.h"
#include "dos/cp437_text.h"

namespace lister {

inline constexpr int kBoxTop = 10;
inline constexpr int kBoxLeft = 8;
inline constexpr int kBoxBottom = 14;
inline constexpr int kBoxRight = 72;
inline constexpr int kMessageRow = 11;
inline constexpr int kOptionsRow = 13;
inline constexpr int kTextColumn = 10;

// A bracketed label of one row, columns `first` to `last` inclusive, that stands for its key.
struct ClickZone {
  int first;
  int last;
  std::int16_t key_code;
};

// "[ESC]" of every options line "Optionen:    [ESC] ...".
inline constexpr ClickZone kEscapeLabel{23, 27, console::key::kEscape};

// The key code of the zone that holds `column`; 0 where none does.
std::int16_t ZoneKeyCode(std::span<const ClickZone> zones, int column);

struct DialogInput {
  std::int16_t key_code = 0;
  std::int16_t mouse_row = 0;
  std::int16_t mouse_column = 0;
  bool left_down = false;

  // The left button is down on `row` within `zone`.
  bool ClickOn(int row, const ClickZone& zone) const {
    return left_down && mouse_row == row && mouse_column >= zone.first && mouse_column <= zone.last;
  }
  // The key of the zone of `row` that the left button is down on, else the key typed.
  std::int16_t KeyOn(int row, std::span<const ClickZone> zones) const;
};

// ReadKeyCode, then MouseStatus into the lister's mouse state, and the cell under the mouse.
DialogInput PollInput();

// The message (row 11) and the options line (row 13) of the box, in the box colours.
void WriteDialogText(dos::Cp437Text message, dos::Cp437Text options);

// The options line of a message box, "Optionen:    [ESC]", followed by "    [W]iederholen"
// where a retry is offered. One poll: ESC or a click on [ESC] is Escape; where offered, Enter,
// W, w or a click on [W]iederholen is Retry.
enum class OptionChoice { None, Escape, Retry };
enum class RetryOffer : bool { kNone = false, kOffered = true };
OptionChoice PollOptions(RetryOffer retry);
// Polls until the user chose Escape or, where offered, Retry.
OptionChoice WaitForOption(RetryOffer retry);

// The bell and the box with `message` in the alert colour and the options line; where a retry
// is offered the text cursor stands on the W of [W]iederholen.
void ShowFailureBox(dos::Cp437Text message, RetryOffer retry);

}  // namespace lister
