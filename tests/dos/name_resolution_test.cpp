/*
 * Resolves DOS names to host paths and checks the result, or the error number raised, against a
 * real directory tree. Each test first writes files or sets drive mappings, then compares what
 * HostPath gives with the host's own spelling under the fixture's directory, which serves as drive
 * D.
 */
#include <gtest/gtest.h>

#include <string>

#include "dos/directories.h"
#include "support/dos_fixture.h"
#include "support/host_path.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

class NameResolutionTest : public zmt_test::DosFixture {
 protected:
  std::string Under(std::string_view relative) { return dir.PathString(relative); }
};

TEST_F(NameResolutionTest, MatchesEachComponentWithoutRegardToCase) {
  dir.Write("Files/Paths/empty.txt", "");
  EXPECT_EQ(zmt_test::HostPath("D:\\FILES\\PATHS\\EMPTY.TXT"), Under("Files/Paths/empty.txt"));
  EXPECT_EQ(zmt_test::HostPath("d:/files/paths/Empty.Txt"), Under("Files/Paths/empty.txt"));
}

TEST_F(NameResolutionTest, ExactSpellingWinsElseTheFirstInByteOrder) {
  dir.Write("readme", "");
  dir.Write("README", "");
  dir.Write("ReadMe", "");
  EXPECT_EQ(zmt_test::HostPath("D:\\README"), Under("README"));
  EXPECT_EQ(zmt_test::HostPath("D:\\ReadMe"), Under("ReadMe"));
  EXPECT_EQ(zmt_test::HostPath("D:\\READme"), Under("README"));  // "README" < "ReadMe" < "readme"
}

TEST_F(NameResolutionTest, HostNamesInUtf8MeetCodePage437Names) {
  dir.Write("Übung/größe.txt", "x\r\n");
  // Ü is 154, ö 148, ß 225 in code page 437; ü/Ü match without regard to case.
  EXPECT_EQ(zmt_test::HostPath("D:\\\x81"
                               "BUNG\\GR\x99\xe1"
                               "E.TXT"),
            Under("Übung/größe.txt"));
  dos::OpenFile(
      "D:\\\x9a"
      "bung\\gr\x94\xe1"
      "e.txt",
      1, dos::FileMode::Read);
  EXPECT_EQ(dos::ReadLine(1), "x");
}

TEST_F(NameResolutionTest, AMissingLastComponentIsTheNameAsItWouldBeCreated) {
  dir.MakeDir("Sub");
  EXPECT_EQ(zmt_test::HostPath("D:\\SUB\\New.Txt"), Under("Sub/New.Txt"));
  dos::OpenFile("D:\\SUB\\New.Txt", 1, dos::FileMode::Write);
  dos::CloseFile(1);
  // Differs only in case from the file just made, so it finds that file; before the write, this
  // spelling would have come back as NEW.TXT.
  EXPECT_EQ(zmt_test::HostPath("D:\\SUB\\NEW.TXT"), Under("Sub/New.Txt"));
}

TEST_F(NameResolutionTest, RaisesForDrivesAndPathsThatDoNotExist) {
  // A plain file where D:\A.TXT\X needs a directory: that raises 76, just as the missing NONE
  // does.
  dir.Write("A.TXT", "");
  const std::string too_long(256, 'x');
  struct Case {
    std::string name;
    int raised;
  } cases[] = {
      {"Q:\\A.TXT", 68},  // no ZMT_DRIVE_Q
      {"D:\\NONE\\A.TXT", 76}, {"D:\\A.TXT\\X", 76}, {"D:\\" + too_long, 64}, {"D:\\A<", 64},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RaisedNumber([&] { zmt_test::HostPath(test.name); }), test.raised);
  }
}

TEST_F(NameResolutionTest, DriveCIsTheRootUnlessMapped) {
  host.SetVariable("ZMT_DRIVE_C", std::nullopt);
  EXPECT_EQ(zmt_test::HostPath("C:\\"), "/");
  host.SetVariable("ZMT_DRIVE_C", dir.path().string());
  dos::ResetDos();  // the mappings are taken once, at start
  dir.Write("Cfile", "");
  EXPECT_EQ(zmt_test::HostPath("C:\\CFILE"), Under("Cfile"));
}

TEST_F(NameResolutionTest, AMappedDriveWhoseDirectoryIsGoneHasNoPath) {
  // The drive has a mapping, so the error is 76 for the missing directory, not 68 as for an
  // unmapped letter.
  host.SetVariable("ZMT_DRIVE_E", Under("gone"));
  EXPECT_EQ(RaisedNumber([] { zmt_test::HostPath("E:\\X"); }), 76);
}

}  // namespace
