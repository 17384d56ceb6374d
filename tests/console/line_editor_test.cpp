/*
 * Runs the line editor on a virtual terminal and checks what it leaves behind: the text, the cells
 * of the field, the cursor, the bells and the key queue. All keys of a row are queued before
 * EditLine is called, so each row must end in the key that finishes editing. EditLine changes the
 * caller's string in place and draws in the colours set before the call, which a separate test
 * checks.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/screen.h"
#include "support/virtual_terminal.h"

namespace {

using namespace console::key;

constexpr std::int16_t kRow = 13;
// The first cell of the field. With the widest maximum used here, 60, it reaches column 69.
constexpr std::int16_t kColumn = 10;

struct EditCase {
  const char* name;
  std::string given;
  // Both the most characters the text may hold and the width of the field that is compared.
  std::int16_t maximum;
  std::vector<int> keys;  // characters as their codes; must end in Enter or ESC
  std::string result;
  // Written without its trailing blanks, which Padded adds. After ESC it differs from the result:
  // the typed text is still on the screen.
  std::string field;    // the maximum cells of the field at the end
  int cursor_position;  // characters in front of the cursor at the end
  int bells;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// For ASCII text only: where char is signed, codes above 127 would turn negative, so the umlaut
// row lists 132 and 225 as numbers.
std::vector<int> Chars(const std::string& text) { return {text.begin(), text.end()}; }

// Joins typed text and special keys into one list: Keys({Chars("xy"), {kEscape}}) gives 120, 121,
// kEscape.
std::vector<int> Keys(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// For "abc" and 60 this adds 57 blanks, so a character left standing behind a shortened text makes
// the comparison fail.
std::string Padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

class EditLineTable : public testing::TestWithParam<EditCase> {};

TEST_P(EditLineTable, EditsTheFieldAsTheKeysSay) {
  const EditCase& c = GetParam();
  console::VirtualTerminal terminal;
  // Queued up front, because EditLine returns only after it has read the ending key.
  for (int key : c.keys) terminal.PressKey(key);
  console::SetColours(0, 7);

  std::string text = c.given;
  console::EditLine(kRow, kColumn, text, c.maximum);

  EXPECT_EQ(text, c.result);
  EXPECT_EQ(terminal.Text(kRow, kColumn, c.maximum), Padded(c.field, c.maximum));
  EXPECT_EQ(terminal.CursorRow(), kRow);
  // The cursor stands on the cell behind the characters in front of it: with 3 of them, column 10
  // + 3 = 13.
  EXPECT_EQ(terminal.CursorColumn(), kColumn + c.cursor_position);
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.Bells(), c.bells);
  // Every key up to the ending one must have been read.
  EXPECT_EQ(terminal.KeysWaiting(), 0);
}

// A single ESC character, so a cancelled edit differs from an empty text confirmed with Enter.
const std::string kCancel(1, '\x1b');

// Two rows to trace. In FullFieldStillTakesBackspace the d finds no room, Backspace leaves "ab",
// and x then fits, giving "abx". In UpKeepsTheLatestText the second Up empties the field but keeps
// "xy", so Down brings back "xy" and not the given "abc". In the last row each of the seven keys
// before Enter rings once.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditLineTable,
    testing::Values(
        EditCase{"EnterAtOnceKeepsTheText", "abc", 60, {kEnter}, "abc", "abc", 3, 0},
        EditCase{"EmptyTextStaysEmpty", "", 60, {kEnter}, "", "", 0, 0},
        EditCase{"EscGivesTheCancelMarker", "abc", 60, Keys({Chars("xy"), {kEscape}}), kCancel,
                 "abcxy", 5, 0},
        EditCase{"TypingAppendsBehindTheText", "ab", 60, Keys({Chars("cd"), {kEnter}}), "abcd",
                 "abcd", 4, 0},
        EditCase{"TypingInsertsAtTheCursor", "ac", 60, Keys({{kLeft}, Chars("b"), {kEnter}}), "abc",
                 "abc", 2, 0},
        EditCase{"UmlautIsACharacter", "", 60, Keys({{132, 225}, {kEnter}}), "\x84\xe1", "\x84\xe1",
                 2, 0},
        EditCase{"FullFieldIgnoresCharactersSilently", "abc", 3,
                 Keys({Chars("d"), {kHome}, Chars("x"), {kEnter}}), "abc", "abc", 0, 0},
        EditCase{"FullFieldStillTakesBackspace", "abc", 3,
                 Keys({Chars("d"), {kBackspace}, Chars("x"), {kEnter}}), "abx", "abx", 3, 0},
        EditCase{"BackspaceRemovesBeforeTheCursorAndBlanks",
                 "abcd",
                 60,
                 {kLeft, kLeft, kBackspace, kEnter},
                 "acd",
                 "acd",
                 1,
                 0},
        EditCase{"BackspaceAtTheStartDoesNothing",
                 "abc",
                 60,
                 {kHome, kBackspace, kEnter},
                 "abc",
                 "abc",
                 0,
                 0},
        EditCase{"DeleteRemovesUnderTheCursorAndBlanks",
                 "abc",
                 60,
                 {kHome, kDelete, kEnter},
                 "bc",
                 "bc",
                 0,
                 0},
        EditCase{"DeleteBehindTheEndDoesNothing", "abc", 60, {kDelete, kEnter}, "abc", "abc", 3, 0},
        EditCase{"LeftStopsAtTheStart", "abc", 60, Keys({{kHome, kLeft}, Chars("x"), {kEnter}}),
                 "xabc", "xabc", 1, 0},
        EditCase{"RightStopsBehindTheEnd", "abc", 60, Keys({{kRight}, Chars("x"), {kEnter}}),
                 "abcx", "abcx", 4, 0},
        EditCase{"HomeAndEnd", "abc", 60, Keys({{kHome}, Chars("1"), {kEnd}, Chars("2"), {kEnter}}),
                 "1abc2", "1abc2", 5, 0},
        EditCase{"DownBringsBackTheGivenText", "abc", 60, Keys({Chars("d"), {kDown, kEnter}}),
                 "abc", "abc", 3, 0},
        EditCase{"UpEmptiesTheField", "abc", 60, {kUp, kEnter}, "", "", 0, 0},
        EditCase{"UpKeepsTheLatestText", "abc", 60,
                 Keys({{kUp}, Chars("xy"), {kUp, kDown, kEnter}}), "xy", "xy", 2, 0},
        EditCase{"OtherKeysBeepAndChangeNothing",
                 "abc",
                 60,
                 {kTab, 1, kPageUp, kPageDown, kF1, kShiftTab, AltLetter('X'), kEnter},
                 "abc",
                 "abc",
                 3,
                 7}),
    [](const testing::TestParamInfo<EditCase>& test) { return std::string(test.param.name); });

TEST(EditLine, WritesInTheCallersColours) {
  console::VirtualTerminal terminal;
  // Nothing is typed, so the colours checked are those of the given text as EditLine itself draws
  // it.
  terminal.PressKey(kEnter);
  console::SetColours(0, 7);
  std::string text = "abc";
  console::EditLine(kRow, kColumn, text, 60);
  EXPECT_EQ(terminal.Foreground(kRow, kColumn), 0);
  EXPECT_EQ(terminal.Background(kRow, kColumn), 7);
}

}  // namespace
