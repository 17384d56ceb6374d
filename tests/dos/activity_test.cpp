// Reading is work the console must see: a loop that polls between lines taken from the buffer
// must never be taken as idle; a wait for a printer must show the screen first.
#include <gtest/gtest.h>

#include "dos/activity.h"
#include "dos/files.h"
#include "support/dos_fixture.h"

namespace {

int notes = 0;
int long_notes = 0;
int waits = 0;

class ActivityTest : public zmt_test::DosFixture {
 protected:
  ActivityTest() {
    notes = long_notes = waits = 0;
    dos::SetActivityObservers(
        {.work = [] { ++notes; }, .long_work = [] { ++long_notes; }, .wait = [] { ++waits; }});
  }
  ~ActivityTest() override { dos::SetActivityObservers({}); }
};

TEST_F(ActivityTest, EveryLineReadIsNotedAlsoFromTheBuffer) {
  OpenBytes("a\r\nb\r\nc\r\n");
  for (int line = 0; line < 3; ++line) {
    const int before = notes;
    dos::ReadLine(1);
    EXPECT_GT(notes, before) << "line " << line + 1;
  }
}

// Only a read from the host may make a flush of the screen due: a line from the buffer
// costs no look at the clock.
TEST_F(ActivityTest, OnlyReadsAndWritesAreLongWork) {
  OpenBytes("a\r\nb\r\nc\r\n");
  dos::ReadLine(1);
  EXPECT_EQ(long_notes, 1);
  dos::ReadLine(1);
  dos::ReadLine(1);
  EXPECT_EQ(long_notes, 1);
  host.SetVariable("ZMT_LPT2", dir.PathString("printer.out"));
  dos::OpenFile("LPT2:", 2, dos::FileMode::Write);
  dos::WriteFileLine(2, "x");
  EXPECT_EQ(long_notes, 2);
}

// A printer's close may wait for its command to end: the screen must be shown before.
TEST_F(ActivityTest, ClosingAPrinterIsAWaitAndClosingAFileIsNot) {
  OpenBytes("a\r\n");
  dos::CloseFile(1);
  EXPECT_EQ(waits, 0);
  host.SetVariable("ZMT_LPT2", dir.PathString("printer.out"));
  dos::OpenFile("LPT2:", 2, dos::FileMode::Write);
  dos::CloseFile(2);
  EXPECT_EQ(waits, 1);
}

}  // namespace
