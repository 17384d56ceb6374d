/*
 * Gives the lister's dialogs one way to poll, to read clicks as keys and to show a failure.
 * PollInput takes a single snapshot of keyboard and mouse, and the label tests then work on that
 * snapshot; its mouse values also stay in the lister's shared state. ShowFailureBox only draws, so
 * a caller goes on to PollOptions or WaitForOption with the same RetryOffer, or the labels shown
 * and the answers accepted would differ.
 */
#include "lister/dialog.h"

#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "lister/configuration.h"
#include "lister/screen_frame.h"
#include "lister/state.h"
#include "lister/texts.h"

namespace lister {
namespace {

using console::key::kEnter;
using console::key::kEscape;

// The options line starts at column 10: "Optionen:" fills 10 to 18, [ESC] 23 to 27, and after four
// blanks [W]iederholen fills 32 to 44, with its W on 33.
constexpr ClickZone kRetryLabel{32, 44, kEnter};
constexpr int kRetryKeyColumn = 33;

}  // namespace

// The first zone that holds the column wins; as 0 means none, no zone can use 0 as its key code.
std::int16_t ZoneKeyCode(std::span<const ClickZone> zones, int column) {
  for (const ClickZone& zone : zones) {
    if (column >= zone.first && column <= zone.last) return zone.key_code;
  }
  return 0;
}

std::int16_t DialogInput::KeyOn(int row, std::span<const ClickZone> zones) const {
  // A click on a label outranks a key typed in the same poll; a click between labels or on another
  // row leaves the typed key in force.
  if (!left_down || mouse_row != row) return key_code;
  const std::int16_t clicked = ZoneKeyCode(zones, mouse_column);
  return clicked != 0 ? clicked : key_code;
}

DialogInput PollInput() {
  DialogInput input;
  console::ReadKeyCode(input.key_code);
  console::MouseStatus(MouseLeft, MouseRight, MouseX, MouseY);
  input.left_down = MouseLeft == 1;
  input.mouse_row = console::MouseCell(MouseY);
  input.mouse_column = console::MouseCell(MouseX);
  return input;
}

void WriteDialogText(dos::Cp437Text message, dos::Cp437Text options) {
  console::MoveCursor(kMessageRow, kTextColumn);
  console::SetColours(0, 7);
  console::WriteLine(message);
  console::MoveCursor(kOptionsRow, kTextColumn);
  console::WriteLine(options);
}

OptionChoice PollOptions(RetryOffer retry) {
  const DialogInput input = PollInput();
  // Escape is tested first, so ESC typed during a click on the retry label still means Escape.
  if (input.key_code == kEscape || input.ClickOn(kOptionsRow, kEscapeLabel)) {
    return OptionChoice::Escape;
  }
  // Without an offer, Enter and W do nothing, and WaitForOption can return only Escape.
  if (retry == RetryOffer::kNone) return OptionChoice::None;
  const std::int16_t key = input.key_code;
  if (key == kEnter || key == 'W' || key == 'w' || input.ClickOn(kOptionsRow, kRetryLabel)) {
    return OptionChoice::Retry;
  }
  return OptionChoice::None;
}

OptionChoice WaitForOption(RetryOffer retry) {
  for (;;) {
    if (const OptionChoice choice = PollOptions(retry); choice != OptionChoice::None) {
      return choice;
    }
  }
}

void ShowFailureBox(dos::Cp437Text message, RetryOffer retry) {
  console::Beep();
  DrawScreenPart(ScreenPart::kDialogBox);
  console::MoveCursor(kMessageRow, kTextColumn);
  console::SetColours(Scheme().alert, 7);
  console::WriteLine(message);
  console::MoveCursor(kOptionsRow, kTextColumn);
  console::SetColours(0, 7);
  console::WriteLine(retry == RetryOffer::kOffered ? text::kEscapeOption + text::kRetryOption
                                                   : dos::Cp437String(text::kEscapeOption));
  // This comes after the options line because writing that line moves the cursor.
  if (retry == RetryOffer::kOffered) console::MoveCursor(kOptionsRow, kRetryKeyColumn, 1);
}

}  // namespace lister
