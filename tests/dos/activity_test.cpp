// Reading is work the console must see: a loop that polls between lines taken from the buffer
// must never be taken as idle.
#include <gtest/gtest.h>

#include "dos/activity.h"
#include "dos/files.h"
#include "support/dos_fixture.h"

namespace {

class ActivityTest : public zmt_test::DosFixture {
 protected:
  ActivityTest() {
    dos::SetWorkObserver([this] { ++notes; });
  }
  ~ActivityTest() override { dos::SetWorkObserver(nullptr); }
  int notes = 0;
};

TEST_F(ActivityTest, EveryLineReadIsNotedAlsoFromTheBuffer) {
  OpenBytes("a\r\nb\r\nc\r\n");
  for (int line = 0; line < 3; ++line) {
    const int before = notes;
    dos::ReadLine(1);
    EXPECT_GT(notes, before) << "line " << line + 1;
  }
}

}  // namespace
