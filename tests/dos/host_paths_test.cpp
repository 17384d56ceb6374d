#include "dos/host_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RelativePathTest, NamesAPathFromADirectoryNearby) {
  const struct {
    const char* path;
    const char* from;
    const char* expected;
  } cases[] = {
      {"/a/b", "/a/b", "."},
      {"/a/b/c.txt", "/a/b", "./c.txt"},
      {"/a/b/c/d", "/a/b", "./c/d"},
      {"/a", "/a/b/c", "../.."},
      {"/a/x/y", "/a/b/c", "../../x/y"},
      {"/x", "/a", "../x"},
      {"/", "/a/b", "../.."},
      {"/a/b", "/", "./a/b"},
      {"/ab/c", "/a", "../ab/c"},          // a common start of a name is no common directory
      {"/a//b/", "/a/b", "."},             // empty components count for nothing
      {"/a/b/../c", "/a/b/x", "../../c"},  // the rest is taken as it stands
  };
  for (const auto& test : cases) {
    EXPECT_EQ(dos::RelativePath(test.path, test.from), test.expected)
        << test.path << " from " << test.from;
  }
}

}  // namespace
