/*
 * Checks how a DOS name becomes an absolute one, using a table of current directories per drive
 * and no files at all. Canonical turns either outcome, the finished name or the failure number,
 * into one string, so that a single table can hold accepted and refused names.
 */
#include <gtest/gtest.h>

#include <string>

#include "dos/codepage437.h"
#include "dos/dos_names.h"
#include "dos/failure.h"

namespace {

struct NameCase {
  std::string name;
  std::string expected;  // DirectoryText of the result, or "64" when refused
};

// The tables are written in code page 437, so the name goes through Utf8 on its way in;
// DirectoryText gives code page 437 again, and \x84 comes back as the same byte.
std::string Canonical(std::string_view name, const dos::DriveDirectories& drives,
                      bool wildcards = false) {
  try {
    return dos::DirectoryText(
        dos::CanonicalName({dos::Utf8(name), std::nullopt}, drives, wildcards));
  } catch (const dos::Failure& failure) {
    return std::to_string(failure.number);
  }
}

TEST(DosNamesTest, MakesNamesAbsoluteOnTheirDrive) {
  // E gets no entry, so "E:" must give its root. From \HOME\USER two ".." reach the root, and the
  // further two in the table stay there.
  dos::DriveDirectories drives;
  drives.current = 'C';
  drives.Of('C').components = {"HOME", "USER"};
  drives.Of('D').components = {"WORK"};
  const NameCase cases[] = {
      {"FILE.TXT", "C:\\HOME\\USER\\FILE.TXT"},
      {"\\FILE.TXT", "C:\\FILE.TXT"},
      {"/etc/passwd", "C:\\etc\\passwd"},
      {"D:FILE.TXT", "D:\\WORK\\FILE.TXT"},  // the named drive's current directory
      {"d:\\FILE.TXT", "D:\\FILE.TXT"},
      {"D:", "D:\\WORK"},
      {"E:", "E:\\"},
      {"", "C:\\HOME\\USER"},
      {"A\\\\B//C\\", "C:\\HOME\\USER\\A\\B\\C"},  // empty components collapse
      {".\\A\\.\\B", "C:\\HOME\\USER\\A\\B"},
      {"..\\X", "C:\\HOME\\X"},
      {"..\\..\\..\\..\\X", "C:\\X"},  // not above the root
      {"C:\\A\\..\\B", "C:\\B"},
      {"Sp\x84t.TXT", "C:\\HOME\\USER\\Sp\x84t.TXT"},  // spelling kept, code page 437
      {"1:\\X", "64"},
      {"C:\\A:B", "64"},
      {"A\"B", "64"},
      {"A|B", "64"},
      {"A>B", "64"},
      {"A\tB", "64"},
      {"*.TXT", "64"},
      {"DIR?\\A", "64"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Canonical(test.name, drives), test.expected);
  }
}

TEST(DosNamesTest, WildcardsOnlyInTheLastComponentWhenAllowed) {
  // Left at its defaults, the table means drive C at its root, which is where the relative "A?.*"
  // ends up.
  dos::DriveDirectories drives;
  EXPECT_EQ(Canonical("C:\\DIR\\*.TXT", drives, true), "C:\\DIR\\*.TXT");
  EXPECT_EQ(Canonical("C:\\D?R\\*.TXT", drives, true), "64");
  EXPECT_EQ(Canonical("A?.*", drives, true), "C:\\A?.*");
}

}  // namespace
