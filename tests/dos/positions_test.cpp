/*
 * Moves the read position of an open file and checks what is read from there, what position is
 * reported and whether the end of data is seen. Positions count bytes from 1, so position p is the
 * byte at offset p - 1. The cases cover rewritten files, page borders, places beyond the end and
 * offsets that do not fit in 32 bits.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "dos/files.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

class PositionsTest : public zmt_test::DosFixture {};

TEST_F(PositionsTest, SetFilePositionMakesThatByteTheNextOne) {
  OpenBytes("first\r\nsecond\r\nthird");
  // "first" and its CR LF take positions 1 to 7, so 8 is the s of "second". A position inside a
  // line is just as good: 3 gives "rst".
  dos::SetFilePosition(1, 8);
  EXPECT_EQ(dos::ReadLine(1), "second");
  dos::SetFilePosition(1, 3);
  EXPECT_EQ(dos::ReadLine(1), "rst");
  dos::SetFilePosition(1, 1);
  EXPECT_EQ(dos::ReadLine(1), "first");
}

TEST_F(PositionsTest, SetFilePositionForgetsAnEndMetBefore) {
  OpenBytes("one\r\ntwo");
  dos::ReadLine(1);
  dos::ReadLine(1);
  EXPECT_TRUE(dos::AtEndOfFile(1));
  EXPECT_EQ(RaisedNumber([] { dos::ReadLine(1); }), 62);
  dos::SetFilePosition(1, 6);
  EXPECT_FALSE(dos::AtEndOfFile(1));
  EXPECT_EQ(dos::ReadLine(1), "two");
  // Beyond the end is allowed; nothing is there.
  dos::SetFilePosition(1, 1000);
  EXPECT_TRUE(dos::AtEndOfFile(1));
  EXPECT_EQ(dos::FilePosition(1), 1000);
}

TEST_F(PositionsTest, SetFilePositionReadsTheFileAsItIsNow) {
  OpenBytes("old one\r\nold two\r\n");
  EXPECT_EQ(dos::ReadLine(1), "old one");
  dir.Write("FILE.TXT", "new one\r\nnew two\r\n");  // in place: the same file, rewritten
  // "new one" with its CR LF is 9 bytes, so line two starts at 10. Text still buffered from the
  // first read would give "old two" here.
  dos::SetFilePosition(1, 10);
  EXPECT_EQ(dos::ReadLine(1), "new two");
  dos::SetFilePosition(1, 1);
  EXPECT_EQ(dos::ReadLine(1), "new one");
  dir.Write("FILE.TXT", "cut");
  dos::SetFilePosition(1, 10);
  EXPECT_TRUE(dos::AtEndOfFile(1));
  dos::SetFilePosition(1, 1);
  EXPECT_EQ(dos::ReadLine(1), "cut");
  EXPECT_TRUE(dos::AtEndOfFile(1));
}

// Reads start on a page of the file and pass over the bytes before the position: every
// offset within a page, and the end of the data inside a page, read as if read from there.
TEST_F(PositionsTest, APositionAnywhereInAPageReadsFromThere) {
  std::string bytes;
  for (int n = 0; bytes.size() < 10000; ++n) {
    // Lengths grow by 7 from 0, so line ends fall at varied places in the pages. The loop stops at
    // 10125 bytes, inside the third page of 4096.
    bytes += std::string(static_cast<std::size_t>(n * 7 % 500), static_cast<char>('a' + n % 26)) +
             "\r\n";
  }
  OpenBytes(bytes);
  const auto size = static_cast<dos::FilePos>(bytes.size());
  // Offsets from 0: both sides of the first page border, the last byte of the second page, and the
  // final CR, where the line read is empty.
  for (const dos::FilePos offset :
       {dos::FilePos{0}, dos::FilePos{1}, dos::FilePos{4095}, dos::FilePos{4096},
        dos::FilePos{4097}, dos::FilePos{6000}, dos::FilePos{8191}, size - 2}) {
    SCOPED_TRACE(offset);
    const std::size_t cr = bytes.find('\r', static_cast<std::size_t>(offset));
    dos::SetFilePosition(1, offset + 1);
    const std::string line = dos::ReadLine(1);
    EXPECT_EQ(line, bytes.substr(static_cast<std::size_t>(offset),
                                 cr - static_cast<std::size_t>(offset)));
    EXPECT_EQ(dos::FilePosition(1), static_cast<dos::FilePos>(std::min(cr + 2, bytes.size())) + 1);
  }
  // The first two lie in the page that holds the last data, the third in a page wholly beyond it.
  for (const dos::FilePos past : {size + 1, size + 100, size + 5000}) {
    SCOPED_TRACE(past);
    dos::SetFilePosition(1, past);
    EXPECT_TRUE(dos::AtEndOfFile(1));
    EXPECT_EQ(dos::FilePosition(1), past);
  }
}

TEST_F(PositionsTest, PositionBelowOneIsRefused) {
  OpenBytes("x");
  EXPECT_EQ(RaisedNumber([] { dos::SetFilePosition(1, 0); }), 63);
  EXPECT_EQ(dos::FilePosition(1), 1);
}

struct EndCase {
  std::string bytes;
  dos::FilePos position;  // where AtEndOfFile is asked
  bool at_end;
};

TEST_F(PositionsTest, AtEndOfFileSeesTheEndOfDataAndByte26WithoutReadingIt) {
  // Byte 26 counts as the end only when it is the next byte: in a, 26, b, position 2 is at the
  // end, but position 3 is past it and finds b.
  const EndCase cases[] = {
      {"", 1, true},
      {"\x1a", 1, true},
      {"a", 1, false},
      {"a", 2, true},
      {"a\x1a"
       "b",
       2, true},
      {"a\x1a"
       "b",
       3, false},
      {"\r\n", 3, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.bytes) + " at " + std::to_string(test.position));
    OpenBytes(test.bytes);
    dos::SetFilePosition(1, test.position);
    EXPECT_EQ(dos::AtEndOfFile(1), test.at_end);
    EXPECT_EQ(dos::FilePosition(1), test.position);
    dos::CloseFile(1);
  }
}

TEST_F(PositionsTest, LinesBeyondTwoGibibytesAreFoundAgain) {
  constexpr dos::FilePos kFar = (dos::FilePos{1} << 32) + 5;  // past 32 bits as well
  const std::string path = dir.PathString("BIG.TXT");
  {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Sparse: the zeros before are NUL bytes, which lines drop.
    ASSERT_EQ(pwrite(fd, "\r\nfar away\r\nlast", 16, kFar), 16);
    close(fd);
  }
  dos::OpenFile("D:\\BIG.TXT", 1, dos::FileMode::Read);
  // The text starts with a CR LF at offset kFar, so "far away" begins at offset kFar + 2, which is
  // position kFar + 3. Cut to 32 bits this would be position 8, among the zeros.
  dos::SetFilePosition(1, kFar + 3);
  EXPECT_EQ(dos::ReadLine(1), "far away");
  EXPECT_EQ(dos::FilePosition(1), kFar + 13);
  EXPECT_EQ(dos::ReadLine(1), "last");
  EXPECT_TRUE(dos::AtEndOfFile(1));
}

}  // namespace
