#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/files.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::HostCall;
using zmt_test::RaisedNumber;

constexpr std::size_t kReadBuffer = 64 * 1024;

// 200 KB of every byte but CR and 26 (so one line), NUL, LF and LF CR pairs included, with
// printable and control bytes on both sides of the read buffers' boundaries.
std::string LongLine() {
  std::string line;
  std::uint32_t state = 7;
  while (line.size() < 200000) {
    state = state * 1103515245u + 12345u;
    const char byte = static_cast<char>(state >> 23);
    if (byte == '\r' || byte == 26) continue;
    line += byte;
    if (line.size() % 997 == 0) line += "\n\r";
  }
  line.replace(kReadBuffer - 3, 6,
               "a\tb\x01"
               "cd");
  line.replace(2 * kReadBuffer - 2, 4, std::string("\x1b\0xy", 4));
  return line;
}

// The shown file: short lines, an empty one, one of 80 and one of 160 characters, the long
// line, and a last line without a line end.
std::string Shown() {
  return "eins\r\n\r\n\tzwei\x84\r\n" + std::string(80, '8') + "\r\n" + std::string(160, '6') +
         "\r\n" + LongLine() + "\r\nletzte";
}

// Where two long byte strings first differ; npos when they are equal.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  const auto [in_a, in_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (in_a == a.end() && in_b == b.end()) return std::string::npos;
  return static_cast<std::size_t>(in_a - a.begin());
}

class PassLineOnTest : public zmt_test::DosFixture {
 protected:
  // What ReadLine and WriteFileLine give for every line of the shown file, on the port.
  std::string SentLineByLine(const std::string& port) {
    dos::OpenFile("D:\\SHOWN.TXT", 9, dos::FileMode::Read);
    dos::OpenFile(port, 10, dos::FileMode::Write);
    while (!dos::AtEndOfFile(9)) dos::WriteFileLine(10, dos::ReadLine(9));
    const dos::FilePos end = dos::FilePosition(9);
    dos::CloseFile(9);
    dos::CloseFile(10);
    return std::to_string(end) + ":" + dir.Read("sent.out");
  }

  // PassLineOn for every line; the positions after each pass must be ReadLine's.
  std::string PassedOn(const std::string& port) {
    OpenBytes(Shown(), 1, "SHOWN.TXT");
    dos::OpenFile("D:\\SHOWN.TXT", 2, dos::FileMode::Read);
    dos::OpenFile(port, 3, dos::FileMode::Write);
    while (!dos::AtEndOfFile(1)) {
      dos::PassLineOn(1, 3);
      dos::ReadLine(2);
      EXPECT_EQ(dos::FilePosition(1), dos::FilePosition(2));
    }
    EXPECT_EQ(RaisedNumber([] { dos::PassLineOn(1, 3); }), 62);
    const dos::FilePos end = dos::FilePosition(1);
    dos::CloseFile(1);
    dos::CloseFile(2);
    dos::CloseFile(3);
    const std::string passed = dir.Read("passed.out");
    return std::to_string(end) + ":" + passed;
  }
};

// The same bytes as ReadLine and WriteFileLine, to a printer (80-column CR LFs carried across
// the pieces of a line) and to a file (none).
TEST_F(PassLineOnTest, SendsWhatReadLineAndWriteFileLineSend) {
  struct Case {
    const char* name;
    std::string passed_port;  // written to passed.out
    std::string sent_port;    // written to sent.out
  } cases[] = {
      {"printer file", "LPT1:", "LPT2:"},
      {"printer command", "LPT3:", "LPT2:"},
      {"file", "D:\\PASSED.OUT", "D:\\SENT.OUT"},
  };
  host.SetVariable("ZMT_LPT1", dir.PathString("passed.out"));
  host.SetVariable("ZMT_LPT2", dir.PathString("sent.out"));
  host.SetVariable("ZMT_LPT3", "|cat > '" + dir.PathString("passed.out") + "'");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("passed.out", "");
    dir.Write("sent.out", "");
    const std::string passed = PassedOn(c.passed_port);
    const std::string sent = SentLineByLine(c.sent_port);
    EXPECT_GT(sent.size(), 190000u);  // the long line went through
    EXPECT_EQ(FirstDifference(passed, sent), std::string::npos);
  }
}

// Each call's bytes are out when it returns: a line that fits the buffer in one write, the long
// line in a few.
TEST_F(PassLineOnTest, WritesEachLineBeforeReturning) {
  host.SetVariable("ZMT_LPT1", dir.PathString("printer.out"));
  OpenBytes("kurz\r\n" + LongLine() + "\r\n");
  dos::OpenFile("LPT1:", 2, dos::FileMode::Write);
  dos::PassLineOn(1, 2);
  EXPECT_EQ(host.Calls(HostCall::Write), 1);
  EXPECT_EQ(dir.Read("printer.out"), "kurz\r\n");
  dos::PassLineOn(1, 2);
  EXPECT_GE(host.Calls(HostCall::Write), 3);
  EXPECT_LE(host.Calls(HostCall::Write), 6);
  EXPECT_EQ(host.Calls(HostCall::PrinterStatus), 2);
  const std::string printed = dir.Read("printer.out");
  EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n");
  EXPECT_GT(printed.size(), 6 + LongLine().size());
}

// A failure half-way through a long line (a write, or a read of its next buffer) is raised
// once; the retry sends the whole line again and leaves the position at the next line. A
// failing port status comes before anything of the line is sent.
TEST_F(PassLineOnTest, RetryAfterAFailureSendsTheWholeLineAgain) {
  struct Case {
    HostCall call;
    int number;
    int nth;  // counted from the pass of the long line on
    bool partly_sent;
  } cases[] = {
      {HostCall::Write, 25, 2, true},
      {HostCall::Read, 71, 2, true},
      {HostCall::PrinterStatus, 27, 1, false},
  };
  host.SetVariable("ZMT_LPT1", dir.PathString("printer.out"));
  const std::string line(150000, 'L');
  const std::string printed_line = [&] {
    std::string printed;
    for (std::size_t at = 0; at < line.size(); at += 80) printed += line.substr(at, 80) + "\r\n";
    return printed + "\r\n";  // 150000 is a multiple of 80: an empty printed line follows
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    dir.Write("printer.out", "");
    OpenBytes("x\r\n" + line + "\r\nletzte\r\n");
    dos::OpenFile("LPT1:", 2, dos::FileMode::Write);
    dos::PassLineOn(1, 2);
    std::vector<int> seen;
    dos::ScopedFailureHandler retry([&seen](int number) { seen.push_back(number); });
    host.FailAt(c.call, c.number, c.nth);
    dos::PassLineOn(1, 2);
    EXPECT_EQ(seen, std::vector<int>{c.number});
    EXPECT_EQ(dos::FilePosition(1), static_cast<dos::FilePos>(3 + line.size() + 2 + 1));
    dos::PassLineOn(1, 2);
    dos::CloseFile(1);
    dos::CloseFile(2);
    const std::string printed = dir.Read("printer.out");
    ASSERT_GE(printed.size(), 3 + printed_line.size() + 8);
    const std::size_t before_retry = printed.size() - 3 - printed_line.size() - 8;
    EXPECT_EQ(before_retry > 0, c.partly_sent);
    EXPECT_LT(before_retry, printed_line.size());
    EXPECT_EQ(printed.substr(3, before_retry), printed_line.substr(0, before_retry));
    EXPECT_EQ(FirstDifference(printed.substr(3 + before_retry), printed_line + "letzte\r\n"),
              std::string::npos);
  }
}

// The channels are checked before anything is read: the position stays.
TEST_F(PassLineOnTest, ChannelsThatCannotPassRaise) {
  OpenBytes("zeile\r\n");
  dos::OpenFile("D:\\OUT.TXT", 2, dos::FileMode::Write);
  dos::OpenFile("D:\\FILE.TXT", 3, dos::FileMode::Read);
  EXPECT_EQ(RaisedNumber([] { dos::PassLineOn(1, 4); }), 52);
  EXPECT_EQ(RaisedNumber([] { dos::PassLineOn(1, 3); }), 54);
  EXPECT_EQ(RaisedNumber([] { dos::PassLineOn(2, 2); }), 54);
  EXPECT_EQ(dos::FilePosition(1), 1);
  dos::PassLineOn(1, 2);
  dos::CloseFile(2);
  EXPECT_EQ(dir.Read("OUT.TXT"), "zeile\r\n");
}

}  // namespace
