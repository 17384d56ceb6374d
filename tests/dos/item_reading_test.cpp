#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "dos/directories.h"
#include "dos/files.h"
#include "dos/processes.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

// One read: a number or a text expected, or the error number it raises.
struct Read {
  enum Kind { Number, Text } kind;
  std::variant<int, std::string> value;
  int raised = 0;
};

Read N(int value) { return {Read::Number, value}; }
Read T(std::string value) { return {Read::Text, std::move(value)}; }
Read Raises(Read::Kind kind, int number) { return {kind, 0, number}; }

struct ItemCase {
  std::string bytes;
  std::vector<Read> reads;
};

class ItemReadingTest : public zmt_test::DosFixture {};

TEST_F(ItemReadingTest, ReadsNumbersAndTextsAsTheJobFilesHoldThem) {
  const auto a = [](std::size_t count) { return std::string(count, 'a'); };
  const ItemCase cases[] = {
      {" 12 ,x", {N(12), T("x")}},  // blanks and one comma consumed, x is next
      {"-1\r\n", {N(-1), Raises(Read::Number, 62)}},
      {"+7,-0", {N(7), N(0)}},
      {"12 34\r\n", {N(12), N(34)}},  // a number ends at a blank
      {"12abc,5", {N(12), N(5)}},     // read from the item's start
      {"abc,5", {N(0), N(5)}},        // not starting with a number
      {"\"12\",7", {N(0), N(7)}},     // the quote rule is a text's only
      {"\"a,5\r\n", {N(0), N(5)}},
      {"-,x", {N(0), T("x")}},
      {"32767,-32768", {N(32767), N(-32768)}},
      {"32768", {Raises(Read::Number, 6)}},
      {"-32769", {Raises(Read::Number, 6)}},
      {"123456789012345678901", {Raises(Read::Number, 6)}},
      {"  hello world  ,next", {T("hello world"), T("next")}},  // trailing blanks go
      {"\"a, b \" , c\r\nd", {T("a, b "), T("c"), T("d")}},     // quoted up to the quote
      {"\"open to the end", {T("open to the end"), Raises(Read::Text, 62)}},
      {"SHELL\r\ncmd /c dir\r\n", {T("SHELL"), T("cmd /c dir"), Raises(Read::Text, 62)}},
      {"C:\\ZMT\r\n\r\n", {T("C:\\ZMT"), T("")}},
      {"a,,b", {T("a"), T(""), T("b")}},
      {"a\x1a,b", {T("a"), Raises(Read::Text, 62)}},
      {"   ", {Raises(Read::Text, 62)}},
      {"5\r\n7\r\n", {N(5), N(7)}},
      {"x y;z\r", {T("x y;z")}},
      // Items longer than what is kept of them: a number's digits count whatever their number,
      // what follows them does not; a text keeps its first 4096 characters and a NUL.
      {std::string(100000, '0') + "5," + std::string(100000, '7'), {N(5), Raises(Read::Number, 6)}},
      {"-12" + std::string(100000, 'x') + " 7", {N(-12), N(7)}},
      {a(5000) + ",b", {T(a(4096) + '\0'), T("b")}},
      {a(4096) + std::string(5000, ' ') + ",b", {T(a(4096)), T("b")}},  // trailing blanks go
      {a(4096) + std::string(5000, ' ') + "c,b", {T(a(4096) + '\0'), T("b")}},
      {"\"" + a(4095) + "  \",b", {T(a(4095) + " " + '\0'), T("b")}},  // quoted: blanks count
      {"\"" + a(4095) + " \",b", {T(a(4095) + " "), T("b")}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.bytes));
    OpenBytes(test.bytes);
    for (const auto& read : test.reads) {
      int number_read = 0;
      std::string text_read;
      const int raised = RaisedNumber([&] {
        if (read.kind == Read::Number) {
          number_read = dos::ReadItemNumber(1);
        } else {
          text_read = dos::ReadItemText(1);
        }
      });
      EXPECT_EQ(raised, read.raised);
      if (read.raised != 0) break;
      if (read.kind == Read::Number) {
        EXPECT_EQ(number_read, std::get<int>(read.value));
      } else {
        EXPECT_EQ(text_read, std::get<std::string>(read.value));
      }
    }
    dos::CloseFile(1);
  }
}

TEST_F(ItemReadingTest, AnotherByteAfterTheItemStaysForTheNextRead) {
  OpenBytes(" 12 ,x\r\n");
  EXPECT_EQ(dos::ReadItemNumber(1), 12);
  EXPECT_EQ(dos::FilePosition(1), 6);
  OpenBytes("7 x", 2, "B.TXT");
  EXPECT_EQ(dos::ReadItemNumber(2), 7);
  EXPECT_EQ(dos::FilePosition(2), 3);
}

// What is kept of a text too long to keep whole still fails where the whole text would.
TEST_F(ItemReadingTest, TextLongerThanKeptFailsInEveryUse) {
  OpenBytes("C:\\" + std::string(5000, 'x') + "," + std::string(5000, 'y') + "\r\n");
  const std::string directory = dos::ReadItemText(1);
  const std::string command = dos::ReadItemText(1);
  EXPECT_EQ(RaisedNumber([&] { dos::ChangeDirectory(directory); }), 64);
  EXPECT_EQ(RaisedNumber([&] { dos::RunCommand(command); }), 5);
  EXPECT_EQ(RaisedNumber([&] { dos::ChangeDirectory("C:\\" + std::string(5000, 'x')); }), 64);
}

TEST_F(ItemReadingTest, AFailedItemLeavesThePositionWhereItWas) {
  OpenBytes("  99999,1");
  EXPECT_EQ(RaisedNumber([] { dos::ReadItemNumber(1); }), 6);
  EXPECT_EQ(dos::FilePosition(1), 1);
}

}  // namespace
