/*
 * Checks how DOS drives and directories are laid over the host's: which drive a start directory
 * belongs to, how each drive keeps a directory of its own, and which errors bad names raise.
 * Drives are mapped by environment variables named after their letter. A test makes its
 * directories, sets the mappings, and then starts over, since the start fixes the current drive
 * and what relative mappings mean. Results are checked twice where it matters, as the DOS text and
 * as the process's working directory.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "dos/directories.h"
#include "support/dos_fixture.h"
#include "support/host_path.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

class DirectoriesTest : public zmt_test::DosFixture {
 protected:
  // The temporary directory may itself be reached through a link. The resolved form is the one the
  // host reports as working directory, so the paths can be compared as text.
  DirectoriesTest() : real_(std::filesystem::canonical(dir.path())) {}

  // Starts over in `relative` below the temporary directory.
  void StartIn(std::string_view relative) {
    // The working directory must be changed before the reset, which derives the current drive and
    // directory from it.
    std::filesystem::current_path(real_ / relative);
    dos::ResetDos();
  }
  std::string WorkingDirectory() const { return std::filesystem::current_path().string(); }

  std::filesystem::path real_;
};

TEST_F(DirectoriesTest, CurrentDriveIsTheLongestMappedPrefixOfTheWorkingDirectory) {
  dir.MakeDir("Work/Deep");
  host.SetVariable("ZMT_DRIVE_C", std::nullopt);
  StartIn("Work/Deep");
  EXPECT_EQ(dos::CurrentDirectory(), "D:\\Work\\Deep");
  host.SetVariable("ZMT_DRIVE_E", (real_ / "Work").string());
  dos::ResetDos();
  // D and E both contain the working directory now; E is mapped deeper, to Work, and so wins,
  // leaving only Deep as the path.
  EXPECT_EQ(dos::CurrentDirectory(), "E:\\Deep");
  host.SetVariable("ZMT_DRIVE_D", std::nullopt);
  host.SetVariable("ZMT_DRIVE_E", std::nullopt);
  dos::ResetDos();
  std::string expected = "C:" + real_.string() + "/Work/Deep";
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(dos::CurrentDirectory(), expected);  // C is the root of the host
}

TEST_F(DirectoriesTest, DriveRootsAreComparedWithLinksResolved) {
  dir.MakeDir("target/in");
  std::filesystem::create_directory_symlink(real_ / "target", real_ / "link");
  // The mapping names the link while the working directory names its target, so comparing the two
  // as plain text would find no common prefix.
  host.SetVariable("ZMT_DRIVE_F", (real_ / "link").string());
  StartIn("target/in");
  EXPECT_EQ(dos::CurrentDirectory(), "F:\\in");
}

TEST_F(DirectoriesTest, EachDriveKeepsItsOwnDirectory) {
  dir.MakeDir("Sub/Inner");
  host.SetVariable("ZMT_DRIVE_E", dir.PathString("Sub"));
  StartIn("");
  ASSERT_EQ(dos::CurrentDirectory(), "D:\\");
  dos::ChangeDirectory("E:\\INNER");  // E only: D stays current and where it was
  EXPECT_EQ(dos::CurrentDirectory(), "D:\\");
  EXPECT_EQ(WorkingDirectory(), real_.string());
  dos::ChangeDrive("e");
  EXPECT_EQ(dos::CurrentDirectory(), "E:\\Inner");  // as the host spells it
  EXPECT_EQ(WorkingDirectory(), (real_ / "Sub/Inner").string());
  dos::ChangeDirectory("..");
  EXPECT_EQ(dos::CurrentDirectory(), "E:\\");
  dos::ChangeDrive("D:");
  // A relative name counts from the directory D kept while E was current, here still D:\.
  dos::ChangeDirectory("sub\\inner");
  EXPECT_EQ(dos::CurrentDirectory(), "D:\\Sub\\Inner");
  EXPECT_EQ(WorkingDirectory(), (real_ / "Sub/Inner").string());
  dos::ChangeDrive("");  // nothing
  EXPECT_EQ(dos::CurrentDirectory(), "D:\\Sub\\Inner");
}

// A drive that is no letter gives 5, a letter without a mapping 68, a missing directory or a plain
// file 76, and a name with a forbidden character 64. None of the failed calls may move the current
// drive or directory.
TEST_F(DirectoriesTest, BadDrivesAndDirectoriesRaise) {
  dir.Write("file", "");
  StartIn("");
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDrive("1"); }), 5);
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDrive(":"); }), 5);
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDrive("Q"); }), 68);
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDirectory("D:\\NONE"); }), 76);
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDirectory("D:\\FILE"); }), 76);
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDirectory("Q:\\"); }), 68);
  EXPECT_EQ(RaisedNumber([] { dos::ChangeDirectory("D:\\A|B"); }), 64);
  EXPECT_EQ(dos::CurrentDirectory(), "D:\\");
  EXPECT_EQ(WorkingDirectory(), real_.string());
}

TEST_F(DirectoriesTest, ReturningToTheStartFindsItAgain) {
  dir.MakeDir("Start");
  dir.MakeDir("Elsewhere");
  StartIn("Start");
  const std::string start = dos::CurrentDirectory();
  dos::ChangeDirectory("D:\\ELSEWHERE");
  dos::ChangeDrive("C");
  // ChangeDrive takes the drive from the front of a full path. It is needed as well as
  // ChangeDirectory, which would set D's directory but leave C current.
  dos::ChangeDrive(start);
  dos::ChangeDirectory(start);
  EXPECT_EQ(dos::CurrentDirectory(), start);
  EXPECT_EQ(WorkingDirectory(), (real_ / "Start").string());
}

// A relative mapping is taken against the working directory at start, not at each use.
TEST_F(DirectoriesTest, RelativeMappingsHoldFromTheStart) {
  dir.MakeDir("start/dd/WORK");
  dir.MakeDir("start/other");
  host.SetVariable("ZMT_DRIVE_E", "dd");
  host.SetVariable("ZMT_DRIVE_F", ".");
  StartIn("start");
  dos::ChangeDirectory("OTHER");
  EXPECT_EQ(WorkingDirectory(), (real_ / "start/other").string());
  // Taken at each use, "dd" would now mean start/other/dd, and "." would mean start/other.
  EXPECT_EQ(zmt_test::HostPath("E:\\WORK"), (real_ / "start/dd/WORK").string());
  EXPECT_EQ(zmt_test::HostPath("F:\\"), (real_ / "start").string());
}

// Started where no drive reaches, the start drive's current directory is still the working
// directory: relative names open there, and its text leads back to it.
TEST_F(DirectoriesTest, AStartOutsideEveryDriveIsTheStartDrivesDirectory) {
  dir.MakeDir("c_drive");
  dir.MakeDir("outside/Sub");
  dir.Write("outside/Sub/here.txt", "");
  host.SetVariable("ZMT_DRIVE_C", dir.PathString("c_drive"));
  host.SetVariable("ZMT_DRIVE_D", std::nullopt);
  StartIn("outside/Sub");
  // The start directory is not below c_drive, so its text is C: followed by the full host path.
  std::string expected = "C:" + (real_ / "outside/Sub").string();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  const std::string start = dos::CurrentDirectory();
  EXPECT_EQ(start, expected);
  EXPECT_EQ(zmt_test::HostPath("HERE.TXT"), (real_ / "outside/Sub/here.txt").string());
  // The root of C is the mapped directory, not the host's root, although the start text looks as
  // if it began there.
  dos::ChangeDirectory("C:\\");
  EXPECT_EQ(WorkingDirectory(), (real_ / "c_drive").string());
  dos::ChangeDirectory(start);
  EXPECT_EQ(WorkingDirectory(), (real_ / "outside/Sub").string());
  // Going up from the start directory climbs the host's tree and stays outside the mapped drive.
  dos::ChangeDirectory("..");
  EXPECT_EQ(WorkingDirectory(), (real_ / "outside").string());
}

}  // namespace
