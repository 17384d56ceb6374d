#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "dos/files.h"
#include "dos/printers.h"
#include "support/dos_fixture.h"
#include "support/printer_bytes.h"
#include "support/raised_number.h"
#include "support/test_printer_clock.h"

namespace {

using zmt_test::RaisedNumber;

TEST(PrinterLineTest, BreaksAfterEvery80thPrintableCharacter) {
  const std::string eighty(80, 'x');
  struct Case {
    std::string text;
    std::string sent;
  } cases[] = {
      {"", "\r\n"},
      {"abc", "abc\r\n"},
      {std::string(79, 'x'), std::string(79, 'x') + "\r\n"},
      {eighty, eighty + "\r\n\r\n"},  // an 80-character line is followed by an empty one
      {eighty + "y", eighty + "\r\ny\r\n"},
      {eighty + eighty, eighty + "\r\n" + eighty + "\r\n\r\n"},
      // Control bytes are sent but not counted; bytes from 128 up are printable.
      {"\t" + std::string(79, 'x') + "\x1b\xdb", "\t" + std::string(79, 'x') + "\x1b\xdb\r\n\r\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(dos::PrinterLine(test.text), test.sent);
  }
}

// Lines of every length up to 2 x 80 + 16 with control bytes (31) every `step` bytes from
// `first` on, among bytes just above the controls or from 128 up: whole, and in two pieces.
TEST(PrinterLineTest, ControlBytesAnywhereCountAsByteByByte) {
  for (const char filler : {' ', '\xff'}) {
    for (std::size_t length = 1; length <= 176; ++length) {
      for (const std::size_t step :
           {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, length}) {
        for (std::size_t first = 0; first < step; ++first) {
          std::string text(length, filler);
          for (std::size_t at = first; at < length; at += step) text[at] = '\x1f';
          SCOPED_TRACE(testing::Message() << length << " bytes, every " << step << " from " << first
                                          << ", filler " << static_cast<int>(filler));
          const std::string expected = zmt_test::PrinterBytes(text);
          ASSERT_EQ(dos::PrinterLine(text), expected);
          std::string pieces;
          dos::PrinterWrapping wrapping;
          wrapping.Append(std::string_view(text).substr(0, length / 3), pieces);
          wrapping.Append(std::string_view(text).substr(length / 3), pieces);
          ASSERT_EQ(pieces + "\r\n", expected);
        }
      }
    }
  }
}

TEST(PrinterPortTest, NamesThePortsOneToThree) {
  EXPECT_EQ(dos::PrinterPort("LPT1:"), 1);
  EXPECT_EQ(dos::PrinterPort("lpt3:"), 3);
  EXPECT_EQ(dos::PrinterPort("LPT2"), 2);
  EXPECT_EQ(dos::PrinterPort("PRN"), 1);
  EXPECT_EQ(dos::PrinterPort("prn:"), 1);
  EXPECT_EQ(dos::PrinterPort("PRN.TXT"), 0);
  EXPECT_EQ(dos::PrinterPort("LPT4:"), 0);
  EXPECT_EQ(dos::PrinterPort("LPT1:X"), 0);
  EXPECT_EQ(dos::PrinterPort("C:\\LPT1"), 0);
  // Trailing blanks are no part of a name, as anywhere else.
  EXPECT_EQ(dos::PrinterPort("LPT1 "), 1);
  EXPECT_EQ(dos::PrinterPort("prn  "), 1);
  EXPECT_EQ(dos::PrinterPort("LPT2: "), 2);
}

class PrintersTest : public zmt_test::DosFixture {
 protected:
  // Writes lines until the printer raises; the number raised, 0 when it never did in time.
  int WriteUntilRaised(std::int16_t number) {
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (int raised = RaisedNumber([&] { dos::WriteFileLine(number, "line"); })) return raised;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
};

TEST_F(PrintersTest, PrinterPathIsAppendedToAndCreated) {
  dir.Write("old.prn", "before\r\n");
  host.SetVariable("ZMT_LPT1", dir.PathString("old.prn"));
  host.SetVariable("ZMT_LPT3", dir.PathString("new.prn"));
  dos::OpenFile("LPT1:", 1, dos::FileMode::Read);  // printers are always written to
  dos::OpenFile("lpt3:", 2, dos::FileMode::Write);
  dos::WriteFileLine(1,
                     "\x84"
                     "ber");  // code page 437, unconverted
  dos::WriteFileLine(2, std::string(80, '-'));
  dos::CloseFile(1);
  dos::CloseFile(2);
  EXPECT_EQ(dir.Read("old.prn"),
            "before\r\n\x84"
            "ber\r\n");
  EXPECT_EQ(dir.Read("new.prn"), std::string(80, '-') + "\r\n\r\n");
}

TEST_F(PrintersTest, PrinterCommandReceivesTheBytes) {
  host.SetVariable("ZMT_LPT2", "|cat > '" + dir.PathString("spool.out") + "'; echo noise");
  dos::OpenFile("LPT2:", 1, dos::FileMode::Write);
  dos::WriteFileLine(1,
                     "\x84"
                     "one");  // code page 437, unconverted
  dos::WriteFileLine(1, "two");
  dos::CloseFile(1);  // waits for the command
  EXPECT_EQ(dir.Read("spool.out"),
            "\x84"
            "one\r\ntwo\r\n");
}

TEST_F(PrintersTest, PrinterPathThatCannotBeOpenedIs68) {
  host.SetVariable("ZMT_LPT1", dir.PathString("no/such/dir/file"));
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("LPT1:", 1, dos::FileMode::Write); }), 68);
  host.SetVariable("ZMT_LPT1", dir.path().string());  // a directory
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("LPT1:", 1, dos::FileMode::Write); }), 68);
  EXPECT_EQ(dos::NextFreeFileNumber(), 1);
}

TEST_F(PrintersTest, PrinterFifoWithoutReaderDoesNotWait) {
  mkfifo(dir.PathString("fifo").c_str(), 0644);
  host.SetVariable("ZMT_LPT1", dir.PathString("fifo"));
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("LPT1:", 1, dos::FileMode::Write); }), 68);
}

TEST_F(PrintersTest, UnsetPortWithoutDeviceOrSpoolerIsNotInstalled) {
  struct stat st {};
  if (stat("/dev/lp1", &st) == 0) GTEST_SKIP() << "this machine has /dev/lp1";
  host.SetVariable("ZMT_LPT2", std::nullopt);
  host.SetOnSearchPath(true);  // the spooler serves LPT1 only
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("LPT2:", 1, dos::FileMode::Write); }), 68);
}

// The spooler reads text as UTF-8: umlauts and frame characters arrive as their Unicode
// forms, while the printer controls below 32 and 127 pass unchanged and the wrapping still
// counts the characters of the file. Both ways of writing a line convert.
TEST_F(PrintersTest, UnsetLpt1GoesToTheSpoolerOnThePathAsUtf8) {
  struct stat st {};
  if (stat("/dev/lp0", &st) == 0) GTEST_SKIP() << "this machine has /dev/lp0";
  host.SetVariable("ZMT_LPT1", std::nullopt);
  const std::string spooled = dir.PathString("spooled");
  dir.Write("bin/lp", "#!/bin/sh\ncat > '" + spooled + "'\n");
  chmod(dir.PathString("bin/lp").c_str(), 0755);
  dir.Write("SHOWN.TXT", std::string(81, '\xc4') + "\r\n");
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.PathString("bin") + ":" + old_path).c_str(), 1);
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  dos::WriteFileLine(1,
                     "\x84"
                     "ber \xb3\xdb\t\x0c\x1b\x7f\x01");
  dos::OpenFile("D:\\SHOWN.TXT", 2, dos::FileMode::Read);
  dos::PassLineOn(2, 1);
  dos::CloseFile(1);
  setenv("PATH", old_path.c_str(), 1);
  std::string frame;
  for (int i = 0; i < 80; ++i) frame += "\u2500";
  EXPECT_EQ(dir.Read("spooled"),
            "\u00e4ber \u2502\u2588\t\x0c\x1b\x7f\x01\r\n" + frame + "\r\n\u2500\r\n");
  host.SetOnSearchPath(false);
  EXPECT_EQ(RaisedNumber([] { dos::OpenFile("LPT1:", 1, dos::FileMode::Write); }), 68);
}

TEST_F(PrintersTest, CommandThatHasGoneIsAWriteFault) {
  host.SetVariable("ZMT_LPT1", "|true");
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  EXPECT_EQ(WriteUntilRaised(1), 25);
  dos::CloseFile(1);
}

TEST_F(PrintersTest, ReaderThatClosedItsInputIsAWriteFaultNotTheEndOfTheProgram) {
  host.SetVariable("ZMT_LPT1", "|exec 0<&-; sleep 0.3");
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  EXPECT_EQ(WriteUntilRaised(1), 25);  // EPIPE, with SIGPIPE ignored
  dos::CloseFile(1);
}

TEST_F(PrintersTest, CommandEndingWithNonZeroExitIsAWriteFaultAtClose) {
  host.SetVariable("ZMT_LPT1", "|cat > /dev/null; exit 3");
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  dos::WriteFileLine(1, "x");
  EXPECT_EQ(RaisedNumber([] { dos::CloseFile(1); }), 25);
  EXPECT_EQ(dos::NextFreeFileNumber(), 1);  // the number is free all the same
}

// The printers here wait on a test clock: a reader takes what the pipe holds at the times the
// test plans, and the 10 s of patience pass in no time.
class PrinterPatienceTest : public PrintersTest {
 protected:
  static inline const std::string kQuarterMegabyte = std::string(256000, '-');

  PrinterPatienceTest() { patient.SetVariable("ZMT_LPT1", fifo); }
  ~PrinterPatienceTest() override {
    if (reader >= 0) close(reader);
  }

  // The reader takes everything the pipe holds at every multiple of `pause`.
  void ReadEvery(std::chrono::milliseconds pause) {
    for (int n = 1; n <= 100; ++n) clock.At(n * pause, [this] { TakeAll(); });
  }
  void TakeAll() {
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) {
      taken.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Prints a line of a quarter megabyte, four times what the pipe holds: the number raised.
  int PrintQuarterMegabyte() {
    return RaisedNumber([] { dos::WriteFileLine(1, kQuarterMegabyte); });
  }

  // The command that never ends, once its shell has written its number in its own time.
  void KillCommand() {
    for (int i = 0; i < 500 && dir.Read("pid").empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(std::stoi(dir.Read("pid")), SIGKILL);
  }

  zmt_test::TestPrinterClock clock;
  std::unique_ptr<dos::Host> real = dos::NewPosixHost({clock});
  zmt_test::FaultHost patient{*real};
  const std::string fifo = (mkfifo(dir.PathString("fifo").c_str(), 0644), dir.PathString("fifo"));
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  std::string taken;
};

TEST_F(PrinterPatienceTest, DeviceThatTakesNothingIsNotReadyAfterTenSeconds) {
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  EXPECT_EQ(PrintQuarterMegabyte(), 24);
  EXPECT_GE(clock.Now(), dos::kPrinterPatience);
  EXPECT_LT(clock.Now(), dos::kPrinterPatience + std::chrono::milliseconds(100));
  // A device that can be polled is waited on without a pause between the waits.
  EXPECT_EQ(clock.Paused(), std::chrono::milliseconds(0));
  dos::CloseFile(1);
}

// Every byte taken starts the patience anew.
TEST_F(PrinterPatienceTest, ReaderPausingLessThanThePatienceGetsEverything) {
  struct Case {
    std::chrono::milliseconds pause;
    int raised;
  } cases[] = {{std::chrono::milliseconds(9999), 0}, {std::chrono::milliseconds(10001), 24}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.pause.count());
    ReadEvery(test.pause);
    dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
    EXPECT_EQ(PrintQuarterMegabyte(), test.raised);
    dos::CloseFile(1);
    TakeAll();
    if (test.raised == 0) {
      EXPECT_EQ(taken, dos::PrinterLine(kQuarterMegabyte));
    }
    taken.clear();
    clock = {};
  }
}

TEST_F(PrinterPatienceTest, CommandThatTakesNothingIsNotWaitedForAgainAtClose) {
  patient.SetVariable("ZMT_LPT1", "|echo $$ > '" + dir.PathString("pid") + "'; exec sleep 600");
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  EXPECT_EQ(PrintQuarterMegabyte(), 24);
  const auto stalled = clock.Now();
  dos::CloseFile(1);
  EXPECT_EQ(clock.Now(), stalled);
  KillCommand();
}

TEST_F(PrinterPatienceTest, CommandStillRunningAfterItsInputEndedIsLeftAfterTenSeconds) {
  patient.SetVariable(
      "ZMT_LPT1", "|cat > /dev/null; echo $$ > '" + dir.PathString("pid") + "'; exec sleep 600");
  dos::OpenFile("LPT1:", 1, dos::FileMode::Write);
  dos::WriteFileLine(1, "x");
  EXPECT_EQ(RaisedNumber([] { dos::CloseFile(1); }), 0);
  EXPECT_GE(clock.Now(), dos::kPrinterPatience);
  KillCommand();
}

}  // namespace
