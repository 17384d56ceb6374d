/*
 * Checks how terminal input bytes become key codes and mouse reports. Bytes enter an InputDecoder
 * one at a time, each with a time stamp, and the decoder calls back into a Collected sink whose
 * lists are then compared. The key table and the mouse table give every row a fresh decoder and
 * finish with a Timeout call, so that a sequence still pending at the end of the input is settled.
 * The tests between the two tables set the clock by hand, because there the result depends on when
 * a byte arrives.
 */
#include "console/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"

namespace {

namespace key = console::key;
using console::InputDecoder;
using console::Millis;
using console::MouseButton;
using console::MouseReport;
using Kind = MouseReport::Kind;

// Order is kept within each list, but not between a key and a mouse report.
struct Collected : console::InputSink {
  std::vector<int> keys;
  std::vector<MouseReport> mouse;
  void Key(std::int16_t key_code) override { keys.push_back(key_code); }
  void Mouse(const MouseReport& report) override { mouse.push_back(report); }
};

// Feeds the bytes at one instant, then lets the timeout pass.
std::vector<int> Keys(const std::string& bytes) {
  Collected sink;
  InputDecoder decoder(sink);
  // Where plain char is signed, the byte C3 reads as -61; the cast makes it 195 again.
  for (char c : bytes) decoder.Add(static_cast<unsigned char>(c), Millis{1000});
  // One second after the last byte, far past the wait for a lone ESC. Without this call the ESC of
  // "lone_escape" would still be pending and the list empty.
  decoder.Timeout(Millis{2000});
  return sink.keys;
}

struct KeyCase {
  const char* name;
  // A std::string and not a char pointer, because the bytes may include NUL, which would end a C
  // string.
  std::string bytes;
  // Empty when the bytes must give no key at all.
  std::vector<int> keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Failures then show the row's name.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, Decodes) { EXPECT_EQ(Keys(GetParam().bytes), GetParam().keys); }

// Rows that expect bytes to be dropped mostly end in a plain letter, which proves that the decoder
// reads normally again afterwards. A hex escape takes in every hex digit that follows, so literals
// are split before such characters: "\x80" "b" is two bytes. Example for the code page: C3 A4 is
// U+00E4, which is 132 in code page 437.
const KeyCase kKeys[] = {
    {"letters", "aA", {97, 65}},
    {"umlauts_utf8", "\xC3\xA4\xC3\x96\xC3\x9F", {132, 153, 225}},
    {"box_and_bullet", "\xE2\x94\x82\xE2\x88\x99", {179, 249}},
    {"no_cp437_form_ignored", "\xE2\x82\xAC" "x", {'x'}},
    {"control_glyph_ignored", "\xE2\x86\x91" "x", {'x'}},  // the arrow glyph is not Ctrl+X
    {"invalid_utf8_dropped", "\xFF\x80" "b\xC3" "c", {'b', 'c'}},
    {"controls", "\x01\x09\x0D\x0A\x03\x13", {1, key::kTab, key::kEnter, 10, 3, 19}},
    {"backspace_127_and_8", "\x7F\x08", {key::kBackspace, key::kBackspace}},
    {"nul_is_ctrl_2", std::string(1, '\0'), {key::kNul}},
    {"csi_arrows", "\x1B[A\x1B[B\x1B[C\x1B[D", {key::kUp, key::kDown, key::kRight, key::kLeft}},
    {"ss3_arrows", "\x1BOA\x1BOB\x1BOC\x1BOD", {key::kUp, key::kDown, key::kRight, key::kLeft}},
    {"modified_arrow", "\x1B[1;5A\x1BO5D", {key::kUp, key::kLeft}},
    {"home_end_csi", "\x1B[H\x1B[F\x1B[1~\x1B[4~\x1B[7~\x1B[8~",
     {key::kHome, key::kEnd, key::kHome, key::kEnd, key::kHome, key::kEnd}},
    {"home_end_ss3", "\x1BOH\x1BOF", {key::kHome, key::kEnd}},
    {"editing_keys", "\x1B[2~\x1B[3~\x1B[5~\x1B[6~\x1B[3;2~",
     {key::kInsert, key::kDelete, key::kPageUp, key::kPageDown, key::kDelete}},
    {"shift_tab", "\x1B[Z", {key::kShiftTab}},
    {"f1_f4_ss3", "\x1BOP\x1BOQ\x1BOR\x1BOS", {key::kF1, key::kF2, key::kF3, key::kF4}},
    {"f1_f4_csi", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~\x1B[1;2P",
     {key::kF1, key::kF2, key::kF3, key::kF4, key::kF1}},
    {"f5_f12", "\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~\x1B[23~\x1B[24~",
     {key::kF5, key::kF6, key::kF7, key::kF8, key::kF9, key::kF10, key::kF11, key::kF12}},
    {"linux_console_f1_f5", "\x1B[[A\x1B[[E", {key::kF1, key::kF5}},
    {"keypad_application", "\x1BOM\x1BOp\x1BOy\x1BOk", {key::kEnter, '0', '9', '+'}},
    {"alt_letters", "\x1Bx\x1BX\x1Bq\x1Bm",
     {key::AltLetter('x'), key::AltLetter('X'), key::AltLetter('q'), key::AltLetter('m')}},
    {"lone_escape", "\x1B", {key::kEscape}},
    {"escape_escape", "\x1B\x1B", {key::kEscape, key::kEscape}},
    {"escape_before_control", "\x1B\x0D", {key::kEscape, key::kEnter}},
    {"escape_then_arrow", "\x1B\x1B[A", {key::kEscape, key::kUp}},
    {"unknown_csi_swallowed", "\x1B[99~\x1B[?1;2c\x1B[I\x1B[200~x", {'x'}},
    {"unknown_alt_swallowed", "\x1B" "1\x1B\xC3\xA4y", {'y'}},
    {"over_long_sequence_swallowed", "\x1B[" + std::string(200, '1') + "~z", {'z'}},
    {"x10_mouse_swallowed", "\x1B[M #!k", {'k'}},
    {"sequence_cut_by_control", "\x1B[1\x0D", {key::kEnter}},
    {"unfinished_csi_dropped", "\x1B[", {}},
    {"unfinished_ss3_is_alt_o", "\x1BO", {key::AltLetter('O')}},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputDecoderTest, LoneEscapeWaitsFor50Milliseconds) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  // The ESC came at 100, and 100 + 50 = 150.
  EXPECT_EQ(decoder.Deadline(), Millis{150});
  decoder.Timeout(Millis{149});
  EXPECT_TRUE(sink.keys.empty());
  // The deadline itself already counts as passed; one millisecond earlier nothing was given.
  decoder.Timeout(Millis{150});
  EXPECT_EQ(sink.keys, std::vector<int>{key::kEscape});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(InputDecoderTest, LetterAfterTheTimeoutIsNotAlt) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  // No Timeout call came in between, so Add itself must see that 160 is past the deadline of 150
  // and give the ESC before the letter.
  decoder.Add('x', Millis{160});
  EXPECT_EQ(sink.keys, (std::vector<int>{key::kEscape, 'x'}));
}

TEST(InputDecoderTest, SequenceSplitAcrossReadsIsOneKey) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  decoder.Timeout(Millis{120});
  decoder.Add('[', Millis{130});
  // This is 70 ms after the ESC but 40 ms after the bracket: once a sequence has begun, the ESC's
  // own deadline of 150 no longer cuts it.
  decoder.Add('B', Millis{170});
  EXPECT_EQ(sink.keys, std::vector<int>{key::kDown});
}

struct MouseCase {
  const char* name;
  std::string bytes;
  std::vector<MouseReport> reports;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class MouseTableTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTableTest, Decodes) {
  Collected sink;
  InputDecoder decoder(sink);
  for (char c : GetParam().bytes) decoder.Add(static_cast<unsigned char>(c), Millis{0});
  decoder.Timeout(Millis{1000});
  // Bytes of a mouse sequence, malformed ones included, must not leak out as typed keys.
  EXPECT_TRUE(sink.keys.empty());
  const auto& expected = GetParam().reports;
  // An ASSERT, since the loop below would index past the end of a shorter list.
  ASSERT_EQ(sink.mouse.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sink.mouse[i].kind, expected[i].kind) << i;
    EXPECT_EQ(sink.mouse[i].button, expected[i].button) << i;
    EXPECT_EQ(sink.mouse[i].row, expected[i].row) << i;
    EXPECT_EQ(sink.mouse[i].column, expected[i].column) << i;
  }
}

// The bytes give button, column, row, while a MouseReport holds row before column: "<0;10;25M" is
// row 25, column 10. A final M is a press or motion, a small m a release. Adding 32 to the button
// marks motion, and 16 is a modifier that leaves a plain left press.
const MouseCase kMouse[] = {
    {"left_click", "\x1B[<0;10;25M\x1B[<0;10;25m",
     {{Kind::Press, MouseButton::Left, 25, 10}, {Kind::Release, MouseButton::Left, 25, 10}}},
    {"right_and_middle", "\x1B[<2;80;1M\x1B[<1;1;1M",
     {{Kind::Press, MouseButton::Right, 1, 80}, {Kind::Press, MouseButton::Middle, 1, 1}}},
    {"drag_and_modifiers", "\x1B[<32;5;6M\x1B[<35;7;8M\x1B[<16;2;3M",
     {{Kind::Motion, MouseButton::Left, 6, 5}, {Kind::Motion, MouseButton::Middle, 8, 7},
      {Kind::Press, MouseButton::Left, 3, 2}}},
    {"outside_80x25_ignored", "\x1B[<0;81;1M\x1B[<0;1;26M\x1B[<0;0;5M", {}},
    {"wheel_ignored", "\x1B[<64;5;5M\x1B[<65;5;5M", {}},
    {"malformed_swallowed", "\x1B[<0;5M\x1B[<0;5;5;5M\x1B[<;5;5M\x1B[<0;5;5X\x1B[<99999999999;1;1M",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Mouse, MouseTableTest, ::testing::ValuesIn(kMouse),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
