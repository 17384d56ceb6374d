/*
 * Feeds hand-written byte strings to an input decoder one byte at a time and checks which keys and
 * mouse reports reach a recording sink. Time is an argument of the decoder's calls, so the tests
 * choose every instant and none of them sleeps. Most cases sit in tables, run by one parameterised
 * test per table; the single tests pin down time limits and UTF-8 handling. A byte may be held
 * back until later bytes or a timeout settle its meaning, so the table tests end with a late
 * timeout before they compare. Each run makes its own sink and decoder, and nothing carries over
 * from case to case.
 */
#include "console/input/input_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "dos/codepage437.h"

namespace {

namespace key = console::key;
using console::InputDecoder;
using console::Millis;
using console::MouseButton;
using console::MouseReport;
using Kind = MouseReport::Kind;

// Records what the decoder delivers, in order of arrival. Keys and mouse reports go to separate
// lists, so a test sees the order within each list but not how the two were interleaved.
struct Collected : console::InputSink {
  // Wider than the 16-bit codes that arrive, so that it compares directly with the tables' lists
  // of int.
  std::vector<int> keys;
  std::vector<MouseReport> mouse;
  void Key(std::int16_t key_code) override { keys.push_back(key_code); }
  void Mouse(const MouseReport& report) override { mouse.push_back(report); }
};

// Feeds the bytes at one instant, then lets the timeout pass.
std::vector<int> Keys(const std::string& bytes) {
  // Declared before the decoder, which delivers to it during later calls: the sink must outlive
  // the decoder, and locals are destroyed in reverse order.
  Collected sink;
  InputDecoder decoder(sink);
  // Plain char may be signed, which would make the byte C3 -61; the cast gives 195 on every
  // platform.
  for (char c : bytes) decoder.Add(static_cast<unsigned char>(c), Millis{1000});
  // One second after the last byte, beyond both the 50 ms and the 500 ms limits that the timed
  // cases check. Without this call a lone escape, or the "ESC O" that becomes Alt+O, would still
  // be held back and missing from the result.
  decoder.Timeout(Millis{2000});
  return sink.keys;
}

// One row of the key table: the bytes sent, and the complete list of keys they must give.
struct KeyCase {
  // Becomes part of the test's name, so it has to be unique within its table and made of letters,
  // digits and underscores only.
  const char* name;
  // A string built from a literal ends at the first zero byte, which is why the NUL case gives a
  // length and a character instead.
  std::string bytes;
  std::vector<int> keys;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Empty, as it only ties the parameter type to a suite; the state of a run is made in the test
// body.
class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

// Compares whole lists: a missing key, an extra one or a wrong order fails the case.
TEST_P(KeyTableTest, Decodes) { EXPECT_EQ(Keys(GetParam().bytes), GetParam().keys); }

// A modifier parameter is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 5 is Ctrl alone,
// while 7 is Alt with Ctrl and has to give the Alt code. Cases of swallowed input mostly end in a
// plain letter, which shows that the decoder stops swallowing at the right byte. Some literals are
// split because a hex escape takes in every hex digit after it: an escape byte followed directly
// by the digit 1 would be read as one number, too large for a char.
const KeyCase kKeys[] = {
    {"letters", "aA", {97, 65}},
    {"umlauts_utf8", "\xC3\xA4\xC3\x96\xC3\x9F", {132, 153, 225}},
    {"box_and_bullet", "\xE2\x94\x82\xE2\x88\x99", {179, 249}},
    {"no_cp437_form_ignored",
     "\xE2\x82\xAC"
     "x",
     {'x'}},
    {"control_glyph_ignored",
     "\xE2\x86\x91"
     "x",
     {'x'}},  // the arrow glyph is not Ctrl+X
    {"invalid_utf8_dropped",
     "\xFF\x80"
     "b\xC3"
     "c",
     {'b', 'c'}},
    {"controls", "\x01\x09\x0D\x0A\x03\x13", {1, key::kTab, key::kEnter, 10, 3, 19}},
    {"backspace_127_and_8", "\x7F\x08", {key::kBackspace, key::kBackspace}},
    {"nul_is_ctrl_2", std::string(1, '\0'), {key::kNul}},
    {"csi_arrows", "\x1B[A\x1B[B\x1B[C\x1B[D", {key::kUp, key::kDown, key::kRight, key::kLeft}},
    {"ss3_arrows", "\x1BOA\x1BOB\x1BOC\x1BOD", {key::kUp, key::kDown, key::kRight, key::kLeft}},
    {"home_end_csi",
     "\x1B[H\x1B[F\x1B[1~\x1B[4~\x1B[7~\x1B[8~",
     {key::kHome, key::kEnd, key::kHome, key::kEnd, key::kHome, key::kEnd}},
    {"home_end_ss3", "\x1BOH\x1BOF", {key::kHome, key::kEnd}},
    {"editing_keys",
     "\x1B[2~\x1B[3~\x1B[5~\x1B[6~",
     {key::kInsert, key::kDelete, key::kPageUp, key::kPageDown}},
    {"shift_tab", "\x1B[Z", {key::kShiftTab}},
    {"f1_f4_ss3", "\x1BOP\x1BOQ\x1BOR\x1BOS", {key::kF1, key::kF2, key::kF3, key::kF4}},
    {"f1_f4_csi", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~", {key::kF1, key::kF2, key::kF3, key::kF4}},
    {"f5_f12",
     "\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~\x1B[23~\x1B[24~",
     {key::kF5, key::kF6, key::kF7, key::kF8, key::kF9, key::kF10, key::kF11, key::kF12}},
    {"linux_console_f1_f5", "\x1B[[A\x1B[[E", {key::kF1, key::kF5}},
    {"keypad_application", "\x1BOM\x1BOp\x1BOy\x1BOk", {key::kEnter, '0', '9', '+'}},
    // With modifiers, as xterm and tmux send them: the PC's own codes.
    {"ctrl_cursor_keys",
     "\x1B[1;5D\x1B[1;5C\x1B[1;5F\x1B[6;5~\x1B[1;5H\x1B[5;5~",
     {key::kCtrlLeft, key::kCtrlRight, key::kCtrlEnd, key::kCtrlPageDown, key::kCtrlHome,
      key::kCtrlPageUp}},
    {"ctrl_up_down_insert_delete",
     "\x1B[1;5A\x1B[1;5B\x1B[2;5~\x1B[3;5~",
     {key::kCtrlUp, key::kCtrlDown, key::kCtrlInsert, key::kCtrlDelete}},
    {"alt_cursor_keys",
     "\x1B[1;3H\x1B[1;3A\x1B[5;3~\x1B[1;3D\x1B[1;3C\x1B[1;3F\x1B[1;3B",
     {key::kAltHome, key::kAltUp, key::kAltPageUp, key::kAltLeft, key::kAltRight, key::kAltEnd,
      key::kAltDown}},
    {"alt_page_down_insert_delete",
     "\x1B[6;3~\x1B[2;3~\x1B[3;3~",
     {key::kAltPageDown, key::kAltInsert, key::kAltDelete}},
    {"shift_gives_the_plain_code",
     "\x1B[1;2A\x1B[1;2H\x1B[3;2~\x1B[6;2~\x1B[2;2~",
     {key::kUp, key::kHome, key::kDelete, key::kPageDown, key::kInsert}},
    {"alt_wins_over_ctrl_and_shift",
     "\x1B[1;7C\x1B[1;8C\x1B[1;6C\x1B[1;9C",
     {key::kAltRight, key::kAltRight, key::kCtrlRight, key::kAltRight}},  // 9: Meta
    {"ss3_with_modifier",
     "\x1BO5D\x1BO3A\x1BO2P\x1BO5Q",
     {key::kCtrlLeft, key::kAltUp, key::kShiftF1, key::kCtrlF2}},
    {"shift_function_keys",
     "\x1B[1;2P\x1B[1;2S\x1B[15;2~\x1B[21;2~\x1B[23;2~\x1B[24;2~",
     {key::kShiftF1, key::kShiftF4, key::kShiftF5, key::kShiftF10, key::kShiftF11, key::kShiftF12}},
    {"ctrl_function_keys",
     "\x1B[1;5P\x1B[1;5R\x1B[17;5~\x1B[21;5~\x1B[23;5~\x1B[24;5~",
     {key::kCtrlF1, key::kCtrlF3, key::kCtrlF6, key::kCtrlF10, key::kCtrlF11, key::kCtrlF12}},
    {"alt_function_keys",
     "\x1B[1;3P\x1B[1;3Q\x1B[18;3~\x1B[21;3~\x1B[23;3~\x1B[24;3~",
     {key::kAltF1, key::kAltF2, key::kAltF7, key::kAltF10, key::kAltF11, key::kAltF12}},
    // The PC's numbers themselves, in the order of its table.
    {"pc_numbers_of_ctrl_and_alt_keys",
     "\x1B[1;5D\x1B[1;5C\x1B[1;5F\x1B[6;5~\x1B[1;5H\x1B[5;5~\x1B[1;5A\x1B[1;5B\x1B[2;5~"
     "\x1B[3;5~\x1B[1;3H\x1B[1;3A\x1B[5;3~\x1B[1;3D\x1B[1;3C\x1B[1;3F\x1B[1;3B\x1B[6;3~"
     "\x1B[2;3~\x1B[3;3~",
     {1115, 1116, 1117, 1118, 1119, 1132, 1141, 1145, 1146, 1147,
      1151, 1152, 1153, 1155, 1157, 1159, 1160, 1161, 1162, 1163}},
    {"pc_numbers_of_function_keys",
     "\x1B[1;2P\x1B[21;2~\x1B[1;5P\x1B[21;5~\x1B[1;3P\x1B[21;3~\x1B[23;2~\x1B[23;5~"
     "\x1B[23;3~\x1B[24;2~\x1B[24;5~\x1B[24;3~",
     {1084, 1093, 1094, 1103, 1104, 1113, 1135, 1137, 1139, 1136, 1138, 1140}},
    {"pc_numbers_of_alt_digits_and_ctrl_tab",
     "\x1B"
     "1\x1B"
     "9\x1B"
     "0\x1B[27;5;9~",
     {1120, 1128, 1129, 1148}},
    {"ctrl_tab",
     "\x1B[27;5;9~\x1B[9;5u\x1B[27;2;9~\x1B[27;1;9~",
     {key::kCtrlTab, key::kCtrlTab, key::kShiftTab, key::kTab}},
    {"alt_digits",
     "\x1B"
     "1\x1B"
     "9\x1B"
     "0",
     {key::AltDigit('1'), key::AltDigit('9'), key::AltDigit('0')}},
    {"malformed_modifiers_swallowed",
     "\x1B[1;5;7;9A\x1B[1;-5C\x1B[1;99999999999A\x1B[1:5Ax",
     {'x'}},
    {"alt_letters",
     "\x1Bx\x1BX\x1Bq\x1Bm",
     {key::AltLetter('x'), key::AltLetter('X'), key::AltLetter('q'), key::AltLetter('m')}},
    {"lone_escape", "\x1B", {key::kEscape}},
    {"escape_escape", "\x1B\x1B", {key::kEscape, key::kEscape}},
    {"escape_before_control", "\x1B\x0D", {key::kEscape, key::kEnter}},
    {"escape_then_arrow", "\x1B\x1B[A", {key::kEscape, key::kUp}},
    {"unknown_csi_swallowed", "\x1B[99~\x1B[?1;2c\x1B[I\x1B[200~x", {'x'}},
    {"unknown_alt_swallowed", "\x1B!\x1B\xC3\xA4\x1B[27;3;9~y", {'y'}},
    {"over_long_sequence_swallowed", "\x1B[" + std::string(200, '1') + "~z", {'z'}},
    {"x10_mouse_swallowed", "\x1B[M #!k", {'k'}},
    {"sequence_cut_by_control", "\x1B[1\x0D", {key::kEnter}},
    {"unfinished_csi_dropped", "\x1B[", {}},
    {"unfinished_ss3_is_alt_o", "\x1BO", {key::AltLetter('O')}},
    // Terminal replies and reports: strings, no keys.
    {"osc_ended_by_bel", "\x1B]11;rgb:dddd/dddd/dddd\x07x", {'x'}},
    {"osc_ended_by_st", "\x1B]11;rgb:dddd/dddd/dddd\x1B\\x", {'x'}},
    {"apc_and_pm_swallowed", "\x1B_Gi=1;OK\x1B\\\x1B^note\x07y", {'y'}},
    {"escape_in_a_string_begins_what_follows", "\x1B]0;dd\x1B[Bd", {key::kDown, 'd'}},
    {"string_of_utf8_and_controls", "\x1B]0;\xC3\xA4\x0D\x09\x7F\x07x", {'x'}},
    {"unfinished_string_dropped", "\x1B]11;rgb:dd", {}},
    {"dcs_and_sos_introducers_are_alt_letters",
     "\x1BP\x1BX",
     {key::AltLetter('P'), key::AltLetter('X')}},
};

// Uses the row's name instead of its index, so that a case can be picked by a filter, as in
// Keys/KeyTableTest.Decodes/lone_escape.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest, ::testing::ValuesIn(kKeys),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(InputDecoderTest, LoneEscapeWaitsFor50Milliseconds) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  // The limit counts from the escape byte: 100 + 50.
  EXPECT_EQ(decoder.Deadline(), Millis{150});
  // A wake-up that comes too early must leave the escape pending, neither delivering nor losing
  // it.
  decoder.Timeout(Millis{149});
  EXPECT_TRUE(sink.keys.empty());
  // The limit itself already counts as passed.
  decoder.Timeout(Millis{150});
  EXPECT_EQ(sink.keys, std::vector<int>{key::kEscape});
  // With nothing held back there is no deadline, so a caller has no reason to wake up.
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(InputDecoderTest, LetterAfterTheTimeoutIsNotAlt) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  // No timeout call comes between the two bytes. Adding a byte 60 ms after the escape must itself
  // settle the old one first, or the pair would be taken for Alt+X.
  decoder.Add('x', Millis{160});
  EXPECT_EQ(sink.keys, (std::vector<int>{key::kEscape, 'x'}));
}

TEST(InputDecoderTest, SequenceSplitAcrossReadsIsOneKey) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0x1B, Millis{100});
  // Only 20 ms after the escape, so this wake-up must change nothing.
  decoder.Timeout(Millis{120});
  decoder.Add('[', Millis{130});
  // This is 70 ms after the escape but still part of the sequence: the 50 ms limit is for an
  // escape with nothing behind it, and the bracket at 130 came in time.
  decoder.Add('B', Millis{170});
  EXPECT_EQ(sink.keys, std::vector<int>{key::kDown});
}

// Bytes as they arrive over time: each chunk at its millisecond; a chunk without bytes is a
// wake-up of the backend with nothing read.
struct Chunk {
  // Milliseconds on the case's own clock; the chunks of a case are listed in time order, and two
  // may share an instant.
  int at;
  std::string bytes;
};

struct TimedCase {
  const char* name;
  std::vector<Chunk> chunks;
  std::vector<int> keys;  // once every timeout has passed
};

void PrintTo(const TimedCase& c, std::ostream* out) { *out << c.name; }

class TimedTableTest : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedTableTest, Decodes) {
  Collected sink;
  InputDecoder decoder(sink);
  int now = 0;
  for (const Chunk& chunk : GetParam().chunks) {
    now = chunk.at;
    // Only an empty chunk calls the timeout. Before a chunk with bytes the decoder gets no warning
    // that time has passed and has to notice it from the time given with the byte.
    if (chunk.bytes.empty()) decoder.Timeout(Millis{now});
    for (char c : chunk.bytes) decoder.Add(static_cast<unsigned char>(c), Millis{now});
  }
  // Counted from the last chunk, far beyond the 500 ms limit, so that whatever is still pending is
  // delivered or dropped before the comparison.
  decoder.Timeout(Millis{now + 10000});
  EXPECT_EQ(sink.keys, GetParam().keys);
}

// Checks both sides of each limit: at 499 ms a begun sequence is still open, at 500 it is given up
// and a later A is a plain letter. The limit of a key sequence starts again with each byte: in
// parameters_apart the D comes 800 ms after the start, but only 400 after the 5. A terminal string
// counts from its start instead, so bytes at 200 and 400 do not prolong it and the d at 500 is a
// key. An escape inside a string may wait longer than 50 ms for its backslash.
const TimedCase kTimed[] = {
    {"csi_tail_after_120ms", {{0, "\x1B["}, {60, ""}, {120, "A"}}, {key::kUp}},
    {"ss3_tail_after_300ms", {{0, "\x1BO"}, {300, "A"}}, {key::kUp}},
    {"parameters_apart", {{0, "\x1B[1;"}, {400, "5"}, {800, "D"}}, {key::kCtrlLeft}},
    {"tail_awaited_up_to_500ms", {{0, "\x1B["}, {499, ""}, {499, "B"}}, {key::kDown}},
    {"tail_given_up_after_500ms", {{0, "\x1B["}, {500, ""}, {520, "A"}}, {'A'}},
    {"tail_later_than_500ms_without_a_wake_up", {{0, "\x1B["}, {501, "A"}}, {'A'}},
    {"lone_ss3_is_alt_o_after_500ms",
     {{0, "\x1BO"}, {499, ""}, {500, ""}, {510, "x"}},
     {key::AltLetter('O'), 'x'}},
    {"lone_escape_still_after_50ms", {{0, "\x1B"}, {50, ""}, {60, "[A"}}, {key::kEscape, '[', 'A'}},
    {"osc_over_three_reads",
     {{0, "\x1B]11;rgb:dd"}, {40, "dd/dddd"}, {90, "/dddd\x1B"}, {95, "\\d"}},
     {'d'}},
    {"string_that_never_ends_gives_up_500ms_after_its_start",
     {{0, "\x1B]11;"}, {200, "dd"}, {400, "dd"}, {500, "d"}},
     {'d'}},
    {"string_end_split", {{0, "\x1B]0;dd\x1B"}, {400, "\\d"}}, {'d'}},
    {"escape_typed_into_a_string_that_never_ends", {{0, "\x1B]0;"}, {100, "\x1B"}}, {key::kEscape}},
};

INSTANTIATE_TEST_SUITE_P(Timed, TimedTableTest, ::testing::ValuesIn(kTimed),
                         [](const auto& test) { return std::string(test.param.name); });

// What is typed and what is read from a file are one UTF-8: a byte run the text decoder
// refuses is no key either, or it could pose as a letter ("E0 83 84" for Ä).
TEST(InputDecoderTest, TypedUtf8IsTheUtf8OfTexts) {
  const struct {
    const char* name;
    std::string bytes;
    // The code page 437 code, or none when the bytes are refused or the character has no form
    // there. For C3 84 the payload bits 3 and 4 give 3 * 64 + 4 = 196, which is Ä, code 142.
    std::optional<int> key;
  } cases[] = {
      {"two_bytes", "\xC3\x84", 142},
      {"three_bytes", "\xE2\x94\x82", 179},
      {"lowest_of_e0", "\xE0\xA0\x80", std::nullopt},  // valid, no code page 437 form
      {"overlong_umlaut", "\xE0\x83\x84", std::nullopt},
      {"overlong_nul", "\xC0\x80", std::nullopt},
      {"overlong_in_four", "\xF0\x80\x83\x84", std::nullopt},
      {"surrogate", "\xED\xA0\x80", std::nullopt},
      {"beyond_unicode", "\xF4\x90\x80\x80", std::nullopt},
      {"lead_beyond_f4", "\xF5\x80\x80\x80", std::nullopt},
  };
  for (const auto& test : cases) {
    // All rows share one test, so a failure needs the row's name to be told apart.
    SCOPED_TRACE(test.name);
    std::size_t pos = 0;
    const auto decoded = dos::DecodeUtf8(test.bytes, pos);
    const auto cp437 = decoded ? dos::Cp437FromUnicode(*decoded) : std::nullopt;
    // Holds the text decoder to the table first; the input decoder is then held to the same entry
    // below, so the two cannot drift apart unnoticed.
    EXPECT_EQ(cp437 ? std::optional<int>(*cp437) : std::nullopt, test.key);
    std::vector<int> keys;
    if (test.key) keys.push_back(*test.key);
    // The letter behind the bytes must arrive exactly once: a refused run may neither swallow it
    // nor leave keys of its own.
    keys.push_back('x');
    EXPECT_EQ(Keys(test.bytes + "x"), keys);
  }
}

TEST(InputDecoderTest, CharacterCutShortByTheTimeoutLeavesTheNextWhole) {
  Collected sink;
  InputDecoder decoder(sink);
  decoder.Add(0xC3, Millis{100});
  // Ends the wait for the second byte of the character. The half that came must give no key and
  // must not be joined to the bytes at 300, which are a complete ä, code 132.
  decoder.Timeout(Millis{200});
  decoder.Add(0xC3, Millis{300});
  decoder.Add(0xA4, Millis{300});
  EXPECT_EQ(sink.keys, std::vector<int>{132});
}

struct MouseCase {
  const char* name;
  std::string bytes;
  // The reports are written with the row before the column, while the bytes carry the column
  // first: "0;10;25" is row 25, column 10.
  std::vector<MouseReport> reports;
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class MouseTableTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTableTest, Decodes) {
  Collected sink;
  InputDecoder decoder(sink);
  for (char c : GetParam().bytes) decoder.Add(static_cast<unsigned char>(c), Millis{0});
  // Anything still held back would come out here, before the check that no keys were delivered.
  decoder.Timeout(Millis{1000});
  // No part of a mouse sequence, malformed ones included, may turn up as typed characters.
  EXPECT_TRUE(sink.keys.empty());
  const auto& expected = GetParam().reports;
  // Ends the test on a mismatch, since the loop below indexes both lists by the expected size and
  // would read past the end of a shorter one.
  ASSERT_EQ(sink.mouse.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sink.mouse[i].kind, expected[i].kind) << i;
    EXPECT_EQ(sink.mouse[i].button, expected[i].button) << i;
    EXPECT_EQ(sink.mouse[i].row, expected[i].row) << i;
    EXPECT_EQ(sink.mouse[i].column, expected[i].column) << i;
  }
}

// The first number carries the button in its low bits, plus 16 for Ctrl, 32 for motion and 64 for
// the wheel: 16 is a left press with Ctrl, 32 a left drag. A final M is a press and a final m a
// release. Coordinates count from 1, so a zero is refused, but positions beyond 80x25 are passed
// on as they came, not cut to the screen.
const MouseCase kMouse[] = {
    {"left_click",
     "\x1B[<0;10;25M\x1B[<0;10;25m",
     {{Kind::Press, MouseButton::Left, 25, 10}, {Kind::Release, MouseButton::Left, 25, 10}}},
    {"right_and_middle",
     "\x1B[<2;80;1M\x1B[<1;1;1M",
     {{Kind::Press, MouseButton::Right, 1, 80}, {Kind::Press, MouseButton::Middle, 1, 1}}},
    {"drag_and_modifiers",
     "\x1B[<32;5;6M\x1B[<35;7;8M\x1B[<16;2;3M",
     {{Kind::Motion, MouseButton::Left, 6, 5},
      {Kind::Motion, MouseButton::Middle, 8, 7},
      {Kind::Press, MouseButton::Left, 3, 2}}},
    {"outside_80x25_reported",
     "\x1B[<0;81;1M\x1B[<0;1;26m\x1B[<32;200;60M",
     {{Kind::Press, MouseButton::Left, 1, 81},
      {Kind::Release, MouseButton::Left, 26, 1},
      {Kind::Motion, MouseButton::Left, 60, 200}}},
    {"wheel_notches",
     "\x1B[<64;5;6M\x1B[<65;7;8M\x1B[<80;5;6M",
     {{Kind::WheelUp, MouseButton::Left, 6, 5},
      {Kind::WheelDown, MouseButton::Left, 8, 7},
      {Kind::WheelUp, MouseButton::Left, 6, 5}}},  // 80: with Ctrl
    {"sideways_wheel_and_extra_buttons_ignored",
     "\x1B[<66;5;5M\x1B[<67;5;5M\x1B[<128;5;5M\x1B[<129;5;5m\x1B[<0;0;5M\x1B[<0;5;0M",
     {}},
    {"malformed_swallowed",
     "\x1B[<0;5M\x1B[<0;5;5;5M\x1B[<;5;5M\x1B[<0;5;5X\x1B[<99999999999;1;1M",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Mouse, MouseTableTest, ::testing::ValuesIn(kMouse),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
