#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "manual_pages.h"

namespace man_test {
namespace {

// A newcomer reads in the README what the two commands install, as scripts/packages.sh lists it.
TEST(Readme, NamesEveryPackageTheCommandsInstall) {
  const std::string readme = ReadFile(kSource / "README.md");
  std::istringstream packages(Output("bash -c 'source \"" +
                                     (kSource / "scripts/packages.sh").string() +
                                     "\"; echo ${program_packages[@]} ${test_packages[@]}'"));
  int count = 0;
  for (std::string package; packages >> package; ++count) {
    EXPECT_NE(readme.find("`" + package + "`"), std::string::npos) << package;
  }
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace man_test
