/*
 * Opens, numbers and closes files through the dos services and checks the number raised for each
 * refusal. Paths on drive D lead into the fixture's directory, so a test can prepare files there
 * and look at the written bytes afterwards. A file number is taken by OpenFile and becomes free
 * again with CloseFile; the tests rely on a failed open taking none.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "dos/files.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

class OpenFilesTest : public zmt_test::DosFixture {};

TEST_F(OpenFilesTest, NextFreeFileNumberIsTheLowestNotOpen) {
  dir.Write("A.TXT", "a");
  EXPECT_EQ(dos::NextFreeFileNumber(), 1);
  dos::OpenFile("D:\\A.TXT", 1, dos::FileMode::Read);
  dos::OpenFile("D:\\A.TXT", 3, dos::FileMode::Read);
  // With 1 and 3 taken, the gap at 2 is given before 4. One file may be open for reading under
  // several numbers at once.
  EXPECT_EQ(dos::NextFreeFileNumber(), 2);
  dos::OpenFile("D:\\A.TXT", 2, dos::FileMode::Read);
  EXPECT_EQ(dos::NextFreeFileNumber(), 4);
  dos::CloseFile(1);
  EXPECT_EQ(dos::NextFreeFileNumber(), 1);
}

TEST_F(OpenFilesTest, BadNumbersAndNamesRaiseTheirNumbers) {
  dir.Write("A.TXT", "a");
  dir.MakeDir("SUB");
  // Opening a FIFO for reading normally blocks until a writer comes, so an open that waited would
  // hang the test here.
  mkfifo(dir.PathString("PIPE").c_str(), 0644);
  const std::string long_name(300, 'n');
  struct Case {
    std::string name;
    std::int16_t number;
    int raised;
  } cases[] = {
      {"D:\\A.TXT", 0, 52},
      {"D:\\A.TXT", 256, 52},
      {"", 1, 52},
      {"D:\\MISSING.TXT", 1, 53},
      {"D:\\NODIR\\A.TXT", 1, 76},
      {"D:\\A.TXT\\B.TXT", 1, 76},  // a file on the way
      {"D:\\SUB", 1, 75},
      {"D:\\PIPE", 1, 75},  // a FIFO never waits for a writer
      {"Q:\\A.TXT", 1, 68},
      {"D:\\" + long_name, 1, 64},
      {"D:\\A<B", 1, 64},
      {"D:\\A*.TXT", 1, 64},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RaisedNumber([&] { dos::OpenFile(test.name, test.number, dos::FileMode::Read); }),
              test.raised);
    // A refused open must leave its number free, so 1 is still the lowest after every case.
    EXPECT_EQ(dos::NextFreeFileNumber(), 1);
  }
}

TEST_F(OpenFilesTest, SocketIsRefusedAtTheOpen) {
  const std::string path = dir.PathString("SOCK");
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The strict comparison leaves room for a final NUL: copy writes none, and the zeroed address
  // supplies it.
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  path.copy(address.sun_path, path.size());
  // Binding is what creates the socket's name in the directory, so OpenFile has something to find.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("D:\\SOCK", 1, dos::FileMode::Read); }), 75);
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("D:\\SOCK", 1, dos::FileMode::Write); }), 75);
  close(fd);
}

TEST_F(OpenFilesTest, AnOpenNumberCannotBeOpenedAgain) {
  dir.Write("A.TXT", "a");
  dos::OpenFile("D:\\A.TXT", 5, dos::FileMode::Read);
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("D:\\A.TXT", 5, dos::FileMode::Read); }), 55);
  // The refused second open leaves the first one working and its position untouched, so the line
  // is still read from the start.
  EXPECT_EQ(dos::ReadLine(5), "a");
}

TEST_F(OpenFilesTest, ServicesOnANumberNotOpenRaise52AndCloseIgnoresIt) {
  EXPECT_EQ(RaisedNumber([] { dos::ReadLine(7); }), 52);
  EXPECT_EQ(RaisedNumber([] { dos::FilePosition(7); }), 52);
  EXPECT_EQ(RaisedNumber([] { dos::WriteFileLine(0, "x"); }), 52);
  // RaisedNumber gives 0 when nothing is raised. Closing is harmless for an unused number and also
  // for 300, which is out of range.
  EXPECT_EQ(RaisedNumber([] { dos::CloseFile(7); }), 0);
  EXPECT_EQ(RaisedNumber([] { dos::CloseFile(300); }), 0);
}

TEST_F(OpenFilesTest, WrittenFileHoldsEachLineWithCrLf) {
  dos::OpenFile("D:\\OUT.TXT", 1, dos::FileMode::Write);
  dos::WriteFileLine(1, std::string(100, 'w'));
  dos::WriteFileLine(1, "\x84");
  // The first line takes 100 + 2 bytes and the second 1 + 2, 105 in all; positions count from 1,
  // so the next byte is 106.
  EXPECT_EQ(dos::FilePosition(1), 106);
  EXPECT_EQ(RaisedNumber([] { dos::ReadLine(1); }), 54);
  dos::CloseFile(1);
  // No breaks after 80 characters: that is for printers.
  EXPECT_EQ(dir.Read("OUT.TXT"), std::string(100, 'w') + "\r\n\x84\r\n");
  EXPECT_EQ(RaisedNumber([] { dos::WriteFileLine(1, "x"); }), 52);
}

TEST_F(OpenFilesTest, WriteModeEmptiesAnExistingFile) {
  dir.Write("OUT.TXT", "old contents");
  // The lower-case name finds the existing OUT.TXT, which is emptied by the open alone, as no line
  // is written.
  dos::OpenFile("D:\\out.txt", 1, dos::FileMode::Write);
  dos::CloseFile(1);
  EXPECT_EQ(dir.Read("OUT.TXT"), "");
}

}  // namespace
