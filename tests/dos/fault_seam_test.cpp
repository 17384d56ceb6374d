/*
 * Makes chosen host calls fail and checks that file services can be run again without losing or
 * doubling data. FailAt arms the failure: the call, the error number, then which call from now
 * fails and how many in a row. A handler that returns asks for a retry. Arming comes after the
 * setup that must succeed, since earlier calls of the same kind would use the failure up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/files.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::HostCall;
using zmt_test::RaisedNumber;

class FaultSeamTest : public zmt_test::DosFixture {
 protected:
  std::vector<int> seen;
};

// Reading "x" leaves the start of the long line in the buffer, and the failure comes when the rest
// is fetched. The retry must still find that start, or the line would come back shorter than
// 100000 bytes.
TEST_F(FaultSeamTest, RetryAfterAFailedReadStartsTheLineAgain) {
  const std::string first(100000, 'a');
  OpenBytes("x\r\n" + first + "\r\nlast\r\n");
  EXPECT_EQ(dos::ReadLine(1), "x");
  // The read of the line's second buffer finds the drive not ready, once.
  host.FailAt(HostCall::Read, 71);
  dos::ScopedFailureHandler retry([this](int number) { seen.push_back(number); });
  EXPECT_EQ(dos::ReadLine(1), first);
  EXPECT_EQ(seen, std::vector<int>{71});
  EXPECT_EQ(dos::ReadLine(1), "last");
  EXPECT_EQ(dos::PendingErrorNumber(), 0);
}

TEST_F(FaultSeamTest, RetriedConsumerIsStartedAgain) {
  const std::string line(200000, 'b');
  OpenBytes(line + "\r\n");
  struct Consumer final : dos::LineConsumer {
    void Start() override {
      ++starts;
      // A retry delivers the line from its beginning, so pieces taken before the failure must go,
      // or they would stand in the text twice. The count of starts is kept on purpose: one start
      // plus one retry makes 2.
      text.clear();
    }
    bool Take(std::string_view piece) override {
      text += piece;
      return true;
    }
    int starts = 0;
    std::string text;
  } consumer;
  host.FailAt(HostCall::Read, 57, 3);  // in the middle of the line
  dos::ScopedFailureHandler retry([this](int number) { seen.push_back(number); });
  EXPECT_TRUE(dos::ReadLine(1, consumer));
  EXPECT_EQ(consumer.starts, 2);
  EXPECT_EQ(consumer.text, line);
  EXPECT_EQ(seen, std::vector<int>{57});
}

TEST_F(FaultSeamTest, HandlerSeesThePendingNumberAndCanAbandon) {
  OpenBytes("12,13\r\n");
  // Two reads in a row fail. The handler returns after the first and abandons at the second, which
  // uses up both, so the later ReadItemNumber succeeds.
  host.FailAt(HostCall::Read, 71, 1, 2);
  std::vector<int> pending_seen;
  int retries = 0;
  dos::ScopedFailureHandler handler([&](int number) {
    pending_seen.push_back(dos::PendingErrorNumber());
    EXPECT_EQ(number, 71);
    if (++retries == 2) throw dos::AbandonProcedure{};
  });
  EXPECT_FALSE(dos::Procedure([] { dos::ReadItemNumber(1); }));
  EXPECT_EQ(pending_seen, (std::vector<int>{71, 71}));
  EXPECT_EQ(dos::PendingErrorNumber(), 0);
  // The abandoned read has taken nothing: the position is still at the first byte, and the next
  // item is 12.
  EXPECT_EQ(dos::FilePosition(1), 1);
  EXPECT_EQ(dos::ReadItemNumber(1), 12);
}

TEST_F(FaultSeamTest, FailedWriteIsSentWholeOnRetry) {
  dos::OpenFile("D:\\OUT.TXT", 1, dos::FileMode::Write);
  dos::WriteFileLine(1, "one");
  host.FailAt(HostCall::Write, 70);
  // The handler stays installed through CloseFile, so a write held back until then would be
  // retried as well. Neither line may be missing or appear twice.
  dos::ScopedFailureHandler retry([this](int number) { seen.push_back(number); });
  dos::WriteFileLine(1, "two");
  dos::CloseFile(1);
  EXPECT_EQ(seen, std::vector<int>{70});
  EXPECT_EQ(dir.Read("OUT.TXT"), "one\r\ntwo\r\n");
}

TEST_F(FaultSeamTest, PrinterStatusIsAskedBeforeEachLine) {
  host.SetVariable("ZMT_LPT2", dir.PathString("printer.out"));
  dos::OpenFile("LPT2:", 1, dos::FileMode::Write);
  dos::WriteFileLine(1, "first");
  // No handler is installed, so each number leaves WriteFileLine. The status is asked before the
  // text is sent, which is why "lost" is not in the output, and the printer stays open for
  // "second".
  for (int number : {27, 25, 24}) {
    host.FailAt(HostCall::PrinterStatus, number);
    EXPECT_EQ(RaisedNumber([] { dos::WriteFileLine(1, "lost"); }), number);
  }
  dos::WriteFileLine(1, "second");
  dos::CloseFile(1);
  EXPECT_EQ(dir.Read("printer.out"), "first\r\nsecond\r\n");
}

TEST_F(FaultSeamTest, OpenFailuresReachTheHandlerAndRetryTheOpen) {
  dir.Write("A.TXT", "a\r\n");
  // The first two attempts to open fail and the handler returns each time, so the third attempt
  // inside the same OpenFile call succeeds.
  host.FailAt(HostCall::OpenRead, 71, 1, 2);
  dos::ScopedFailureHandler retry([this](int number) { seen.push_back(number); });
  dos::OpenFile("D:\\A.TXT", 1, dos::FileMode::Read);
  EXPECT_EQ(seen, (std::vector<int>{71, 71}));
  EXPECT_EQ(dos::ReadLine(1), "a");
}

}  // namespace
