#include "console/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::InputDecoder;
using console::Millis;
using console::MouseButton;
using console::MouseReport;
using Kind = MouseReport::Kind;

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
  for (char c : bytes) decoder.Add(static_cast<unsigned char>(c), Millis{1000});
  decoder.Timeout(Millis{2000});
  return sink.keys;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;
};

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, Decodes) { EXPECT_EQ(Keys(GetParam().bytes), GetParam().keys); }

const KeyCase kKeys[] = {
    {"letters", "aA", {97, 65}},
    {"umlauts_utf8", "\xC3\xA4\xC3\x96\xC3\x9F", {132, 153, 225}},
    {"box_and_bullet", "\xE2\x94\x82\xE2\x88\x99", {179, 249}},
    {"no_cp437_form_ignored", "\xE2\x82\xAC" "x", {'x'}},
    {"control_glyph_ignored", "\xE2\x86\x91" "x", {'x'}},  // the arrow glyph is not Ctrl+X
    {"invalid_utf8_dropped", "\xFF\x80" "b\xC3" "c", {'b', 'c'}},
    {"controls", "\x01\x09\x0D\x0A\x03\x13", {1, 9, 13, 10, 3, 19}},
    {"backspace_127_and_8", "\x7F\x08", {8, 8}},
    {"nul_is_ctrl_2", std::string(1, '\0'), {1003}},
    {"csi_arrows", "\x1B[A\x1B[B\x1B[C\x1B[D", {1072, 1080, 1077, 1075}},
    {"ss3_arrows", "\x1BOA\x1BOB\x1BOC\x1BOD", {1072, 1080, 1077, 1075}},
    {"modified_arrow", "\x1B[1;5A\x1BO5D", {1072, 1075}},
    {"home_end_csi", "\x1B[H\x1B[F\x1B[1~\x1B[4~\x1B[7~\x1B[8~", {1071, 1079, 1071, 1079, 1071, 1079}},
    {"home_end_ss3", "\x1BOH\x1BOF", {1071, 1079}},
    {"editing_keys", "\x1B[2~\x1B[3~\x1B[5~\x1B[6~\x1B[3;2~", {1082, 1083, 1073, 1081, 1083}},
    {"shift_tab", "\x1B[Z", {1015}},
    {"f1_f4_ss3", "\x1BOP\x1BOQ\x1BOR\x1BOS", {1059, 1060, 1061, 1062}},
    {"f1_f4_csi", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~\x1B[1;2P", {1059, 1060, 1061, 1062, 1059}},
    {"f5_f12", "\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~\x1B[23~\x1B[24~",
     {1063, 1064, 1065, 1066, 1067, 1068, 1133, 1134}},
    {"linux_console_f1_f5", "\x1B[[A\x1B[[E", {1059, 1063}},
    {"keypad_application", "\x1BOM\x1BOp\x1BOy\x1BOk", {13, '0', '9', '+'}},
    {"alt_letters", "\x1Bx\x1BX\x1Bq\x1Bm", {1045, 1045, 1016, 1050}},
    {"lone_escape", "\x1B", {27}},
    {"escape_escape", "\x1B\x1B", {27, 27}},
    {"escape_before_control", "\x1B\x0D", {27, 13}},
    {"escape_then_arrow", "\x1B\x1B[A", {27, 1072}},
    {"unknown_csi_swallowed", "\x1B[99~\x1B[?1;2c\x1B[I\x1B[200~x", {'x'}},
    {"unknown_alt_swallowed", "\x1B" "1\x1B\xC3\xA4y", {'y'}},
    {"over_long_sequence_swallowed", "\x1B[" + std::string(200, '1') + "~z", {'z'}},
    {"x10_mouse_swallowed", "\x1B[M #!k", {'k'}},
    {"sequence_cut_by_control", "\x1B[1\x0D", {13}},
    {"unfinished_csi_dropped", "\x1B[", {}},
    {"unfinished_ss3_is_alt_o", "\x1BO", {1024}},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputDecoderTest, LoneEscapeWaitsFor50Milliseconds) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  EXPECT_EQ(decoder.Deadline(), Millis{150});
  decoder.Timeout(Millis{149});
  EXPECT_TRUE(sink.keys.empty());
  decoder.Timeout(Millis{150});
  EXPECT_EQ(sink.keys, std::vector<int>{27});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(InputDecoderTest, LetterAfterTheTimeoutIsNotAlt) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  decoder.Add('x', Millis{160});
  EXPECT_EQ(sink.keys, (std::vector<int>{27, 'x'}));
}

TEST(InputDecoderTest, SequenceSplitAcrossReadsIsOneKey) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  decoder.Timeout(Millis{120});
  decoder.Add('[', Millis{130});
  decoder.Add('B', Millis{170});
  EXPECT_EQ(sink.keys, std::vector<int>{1080});
}

struct MouseCase {
  const char* name;
  std::string bytes;
  std::vector<MouseReport> reports;
};

class MouseTableTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTableTest, Decodes) {
  Collected sink;
  InputDecoder decoder(sink);
  for (char c : GetParam().bytes) decoder.Add(static_cast<unsigned char>(c), Millis{0});
  decoder.Timeout(Millis{1000});
  EXPECT_TRUE(sink.keys.empty());
  const auto& expected = GetParam().reports;
  ASSERT_EQ(sink.mouse.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sink.mouse[i].kind, expected[i].kind) << i;
    EXPECT_EQ(sink.mouse[i].button, expected[i].button) << i;
    EXPECT_EQ(sink.mouse[i].row, expected[i].row) << i;
    EXPECT_EQ(sink.mouse[i].column, expected[i].column) << i;
  }
}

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
