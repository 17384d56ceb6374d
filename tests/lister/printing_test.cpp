#include "lister/printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/mouse.h"
#include "dos/codepage437.h"
#include "dos/files.h"
#include "lister/configuration.h"
#include "lister/line_index.h"
#include "lister/state.h"
#include "lister_run.h"
#include "support/numbered_lines.h"
#include "support/virtual_terminal.h"

namespace lister {
namespace {

using zmt_test::HostCall;
using zmt_test::NumberedLines;

using console::key::kEnter;
using console::key::kEscape;

// The lister with a shown file on D: loaded and LPT1 to LPT3 going to files lpt1.prn ..
// lpt3.prn; `host` makes any operation fail.
class PrintingTest : public ::testing::Test, protected lister_test::ListerRun {
 protected:
  PrintingTest() : ListerRun(true, 10000) {
    for (int port = 1; port <= 3; ++port) SetPort(port, dir.PathString(PortFile(port)));
  }

  static std::string PortFile(int port) { return "lpt" + std::to_string(port) + ".prn"; }
  void SetPort(int port, std::optional<std::string> value) {
    host.SetVariable("ZMT_LPT" + std::to_string(port), std::move(value));
  }

  void Show(std::string_view bytes) {
    FileName = "D:\\SHOWN.TXT";
    FileNumber = dos::NextFreeFileNumber();
    WriteFile("SHOWN.TXT", bytes);
    dos::OpenFile(FileName, FileNumber, dos::FileMode::Read);
    LoadLineIndex();
  }

  std::string Printed(int port) const { return dir.Read(PortFile(port)); }
  std::string Text(int row, int column, int length) const {
    return terminal.Text(row, column, length);
  }
};

// What the printer receives: every line as it stands, CR LF after it, and a CR LF after each
// 80th printable character.
struct BytesCase {
  const char* name;
  std::string shown;
  std::string printed;
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

std::vector<BytesCase> BytesCases() {
  const std::string eighty(80, 'x');
  const std::string hundred = std::string(80, 'a') + std::string(20, 'b');
  return {
      {"ThreeLines", "eins\r\nzwei\r\ndrei\r\n", "eins\r\nzwei\r\ndrei\r\n"},
      {"EightyCharactersGiveAnEmptyLine", eighty + "\r\nz\r\n", eighty + "\r\n\r\nz\r\n"},
      {"HundredCharactersGiveTwoLines", hundred + "\r\n",
       std::string(80, 'a') + "\r\n" + std::string(20, 'b') + "\r\n"},
      {"TabsAndControlBytesStayAndDoNotCount", "\tA\x01" + std::string(79, 'c') + "\r\n",
       "\tA\x01" + std::string(79, 'c') + "\r\n\r\n"},
      {"CodePage437BytesUnconverted", "\x84\x94\x81\xe1 \xc4\xb3\xdb\r\n",
       "\x84\x94\x81\xe1 \xc4\xb3\xdb\r\n"},
      {"LastLineWithoutLineEndAndTextAfterCtrlZ", "a\r\nb\x1aversteckt", "a\r\nb\r\n"},
  };
}

class PrintedBytesTest : public PrintingTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(PrintedBytesTest, ToAFileAppended) {
  dir.Write(PortFile(2), "vorher\r\n");
  Show(GetParam().shown);
  PrintFile("LPT2:");
  EXPECT_EQ(Printed(2), "vorher\r\n" + GetParam().printed);
}

// A command receives the same bytes on its standard input; they are all there when the
// print returns, since the channel is closed at its end.
TEST_P(PrintedBytesTest, ThroughACommand) {
  SetPort(1, "|cat > '" + dir.PathString("piped.prn") + "'");
  Show(GetParam().shown);
  PrintFile("LPT1:");
  EXPECT_EQ(dir.Read("piped.prn"), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Printing, PrintedBytesTest, ::testing::ValuesIn(BytesCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// The bytes a printer gets for one line, by the rule itself: CR LF after each 80th byte from 32
// up, and at the end.
std::string PrinterBytes(const std::string& text) {
  std::string bytes;
  int printable = 0;
  for (const char c : text) {
    bytes += c;
    if (static_cast<unsigned char>(c) >= 32 && ++printable == 80) {
      bytes += "\r\n";
      printable = 0;
    }
  }
  return bytes + "\r\n";
}

// A line of 1 MB, many times any buffer, with tabs and code page 437 bytes in it.
TEST_F(PrintingTest, LineFarLongerThanAnyBufferPrintsWhole) {
  std::string line;
  while (line.size() < (1 << 20)) {
    line += "Termin\tam Montag \x84\x94 " + std::to_string(line.size());
  }
  Show("vorn\r\n" + line + "\r\nhinten\r\n");
  PrintFile("LPT1:");
  const std::string expected = "vorn\r\n" + PrinterBytes(line) + "hinten\r\n";
  const std::string printed = Printed(1);
  ASSERT_EQ(printed.size(), expected.size());
  const auto [differs, _] = std::mismatch(printed.begin(), printed.end(), expected.begin());
  EXPECT_EQ(differs - printed.begin(), static_cast<std::ptrdiff_t>(printed.size()))
      << "first difference";
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
}

TEST(PrintProgressTextTest, FiveDigitsEach) {
  EXPECT_EQ(PrintProgressText(1, 250), "00001:00250");
  EXPECT_EQ(PrintProgressText(250, 250), "00250:00250");
  EXPECT_EQ(PrintProgressText(32766, 32766), "32766:32766");
}

TEST_F(PrintingTest, ProgressBoxShowsTheLineAboutToBePrinted) {
  Show(NumberedLines(3));
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 38), "Die geladene Datei wird ausgedruckt...");
  EXPECT_EQ(Text(13, 10, 18), "Optionen:    [ESC]");
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
  EXPECT_EQ(terminal.Foreground(11, 60), 0);
  EXPECT_EQ(terminal.Background(11, 60), 7);
}

// Keys other than ESC are discarded; ESC is seen after the line being printed, and the next
// print starts again with line 1.
TEST_F(PrintingTest, EscapeStopsAfterTheCurrentLineAndTheNextPrintStartsAtLineOne) {
  Show(NumberedLines(50));
  terminal.Type("xxxxxxxxx");
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(10));
  EXPECT_EQ(Text(11, 60, 11), "00010:00050");
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(10) + NumberedLines(50));
}

TEST_F(PrintingTest, ClickOnEscapeStopsThePrint) {
  Show(NumberedLines(50));
  terminal.Type("xxx");
  terminal.MousePress(0, 13, 27);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
}

// A print sends the lines of the index, 1 to the last one loaded, whatever the file has done
// since: more lines after it are not sent, and a print into the shown file itself ends.
TEST_F(PrintingTest, SendsNoMoreThanTheLinesLoaded) {
  Show(NumberedLines(3));
  dir.Write("SHOWN.TXT", NumberedLines(5));
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
}

TEST_F(PrintingTest, PrintIntoTheShownFileEndsAtTheLastLineLoaded) {
  Show(NumberedLines(3));
  SetPort(1, dir.PathString("SHOWN.TXT"));
  PrintFile("LPT1:");
  EXPECT_EQ(dir.Read("SHOWN.TXT"), NumberedLines(3) + NumberedLines(3));
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
  EXPECT_EQ(terminal.Bells(), 0);
}

// A file cut short since it was loaded ends the print quietly where its data ends, also inside
// a line. The file is larger than any read buffer, so that its old bytes cannot be sent.
TEST_F(PrintingTest, FileCutShortEndsThePrintQuietlyAtTheEndOfItsData) {
  const std::string loaded = NumberedLines(10000);
  struct Cut {
    std::size_t bytes;
    std::string printed;
    const char* progress;
  };
  const Cut cuts[] = {
      {NumberedLines(1000).size(), NumberedLines(1000), "01000:10000"},
      {NumberedLines(999).size() + 8, NumberedLines(999) + "Zeile 01\r\n", "01000:10000"},
      {0, "", "           "},
  };
  for (const Cut& cut : cuts) {
    dir.Write(PortFile(1), "");
    Show(loaded);
    dir.Write("SHOWN.TXT", loaded.substr(0, cut.bytes));
    PrintFile("LPT1:");
    EXPECT_EQ(Printed(1), cut.printed) << cut.bytes;
    EXPECT_EQ(Text(11, 60, 11), cut.progress) << cut.bytes;
    EXPECT_EQ(terminal.Bells(), 0) << cut.bytes;
    dos::CloseFile(FileNumber);
  }
}

// Every way out of a print frees its channel: no file number stays taken.
TEST_F(PrintingTest, ChannelIsFreedAfterEveryPrint) {
  Show(NumberedLines(2));
  const std::int16_t free_number = dos::NextFreeFileNumber();
  for (int print = 0; print < 300; ++print) PrintFile("LPT3:");
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
  terminal.PressKey(kEscape);
  PrintFile("LPT3:");
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
  EXPECT_EQ(Printed(3).size(), 300 * NumberedLines(2).size() + NumberedLines(1).size());
}

// The device dialog: keys and clicks that choose a port, and those that choose none.
struct DeviceCase {
  const char* name;
  std::vector<int> keys;  // pressed in order
  int click_column;       // a left click on row 13 before the keys; 0 for none
  int port;               // the port printed to; 0 for none
};

void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class DeviceDialogTest : public PrintingTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceDialogTest, ChoosesThePortOrNothingAndRestoresThePage) {
  const DeviceCase& c = GetParam();
  Show("Erste Zeile\r\n");
  if (c.click_column != 0) terminal.Click(13, c.click_column);
  for (int key : c.keys) terminal.PressKey(key);
  ChoosePrinter();
  for (int port = 1; port <= 3; ++port) {
    EXPECT_EQ(Printed(port), port == c.port ? "Erste Zeile\r\n" : "") << "LPT" << port;
  }
  EXPECT_EQ(Text(4, 1, 11), "Erste Zeile");
  EXPECT_EQ(Text(25, 2, 5), "[ESC]");
  EXPECT_EQ(Text(25, 9, 7), "[D]ruck");
  EXPECT_FALSE(terminal.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Printing, DeviceDialogTest,
    ::testing::Values(DeviceCase{"EnterIsLpt1", {kEnter}, 0, 1}, DeviceCase{"KeyOne", {'1'}, 0, 1},
                      DeviceCase{"KeyTwo", {'x', '4', '0', ' ', '2'}, 0, 2},
                      DeviceCase{"KeyThree", {'3'}, 0, 3}, DeviceCase{"ClickLpt1", {}, 32, 1},
                      DeviceCase{"ClickLpt2", {}, 47, 2}, DeviceCase{"ClickLpt3", {}, 52, 3},
                      DeviceCase{"ClickBetweenLabelsThenEscape", {kEscape}, 38, 0},
                      DeviceCase{"ClickOnOptionenThenEscape", {kEscape}, 12, 0},
                      DeviceCase{"Escape", {kEscape}, 0, 0},
                      DeviceCase{"ClickOnEscape", {}, 23, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrintingTest, DeviceDialogAsksWithTheCursorOnTheFirstPort) {
  Show(NumberedLines(3));
  EXPECT_THROW(ChoosePrinter(), console::InputExhausted);
  EXPECT_EQ(Text(11, 10, 35), dos::Cp437("Bitte wählen Sie das Ausgabegerät !"));
  EXPECT_EQ(Text(13, 10, 48), "Optionen:    [ESC]    LPT[1]    LPT[2]    LPT[3]");
  EXPECT_EQ(terminal.CursorRow(), 13);
  EXPECT_EQ(terminal.CursorColumn(), 36);
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_EQ(terminal.MouseVisibility(), 0);
  EXPECT_EQ(Printed(1), "");
}

// The message of every failure, with the port's name where it has one; retry only for a
// printer that is there. The failure comes at line 2, after line 1 has gone out.
struct MessageCase {
  int number;
  const char* message;
  bool retry;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.number; }

class PrinterMessageTest : public PrintingTest,
                           public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PrinterMessageTest, ShownInTheAlertColourAndEscapeAbandons) {
  const MessageCase& c = GetParam();
  Show(NumberedLines(3));
  host.FailAt(HostCall::PrinterStatus, c.number, 2);
  terminal.PressKey('x');  // polled after line 1
  terminal.PressKey(kEscape);
  PrintFile("LPT2:");
  const std::string message(c.message);
  EXPECT_EQ(Text(11, 10, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_EQ(terminal.Foreground(11, 10), Scheme().alert);
  EXPECT_EQ(terminal.Background(11, 10), 7);
  EXPECT_EQ(Text(13, 10, 36), c.retry ? "Optionen:    [ESC]    [W]iederholen "
                                      : "Optionen:    [ESC]                  ");
  EXPECT_EQ(terminal.Foreground(13, 10), 0);
  EXPECT_EQ(terminal.Bells(), 1);
  if (c.retry) {
    EXPECT_EQ(terminal.CursorRow(), 13);
    EXPECT_EQ(terminal.CursorColumn(), 33);
    EXPECT_TRUE(terminal.CursorVisible());
  }
  EXPECT_EQ(Printed(2), NumberedLines(1));
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrinterMessageTest,
    ::testing::Values(MessageCase{25, "Drucker (LPT2) nicht betriebsbereit !", true},
                      MessageCase{27, "Druckerfehlfunktion oder fehlendes Papier !", true},
                      MessageCase{57, "Druckerfehlfunktion oder fehlendes Papier !", true},
                      MessageCase{68, "Schnittstelle LPT2 nicht vorhanden !", false},
                      MessageCase{24, "Der Druckerfehler 24 ist aufgetreten.", false},
                      MessageCase{70, "Der Druckerfehler 70 ist aufgetreten.", false}),
    [](const auto& test) { return std::to_string(test.param.number); });

// Out of paper, off line, a write that fails: the retry sends the failed line again, whole,
// and the print goes on to the end. Every way to ask for it counts.
struct RetryCase {
  const char* name;
  HostCall call;
  int number;
  int retry_key;  // 0: a click on [W]iederholen
  int click_column;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class PrinterRetryTest : public PrintingTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(PrinterRetryTest, ResendsTheFailedLineAndGoesOn) {
  const RetryCase& c = GetParam();
  Show(NumberedLines(3));
  host.FailAt(c.call, c.number, 2);
  terminal.PressKey('x');
  if (c.retry_key != 0) {
    terminal.PressKey(c.retry_key);
  } else {
    terminal.PressKey('q');  // the message box's first poll; the click comes with its second
    terminal.MousePress(0, 13, c.click_column);
    terminal.MouseRelease(0, 13, c.click_column);
  }
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(Text(11, 10, 38), "Die geladene Datei wird ausgedruckt...");
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrinterRetryTest,
    ::testing::Values(RetryCase{"OutOfPaperW", HostCall::PrinterStatus, 27, 'W', 0},
                      RetryCase{"OffLineLowerW", HostCall::PrinterStatus, 25, 'w', 0},
                      RetryCase{"WriteFaultEnter", HostCall::Write, 25, kEnter, 0},
                      RetryCase{"DeviceFailureClickW", HostCall::Write, 57, 0, 32},
                      RetryCase{"OutOfPaperClickEnd", HostCall::PrinterStatus, 27, 0, 44}),
    [](const auto& test) { return std::string(test.param.name); });

// The progress is written where the screen is shown, at every poll here: never over the
// failure box that took its place, and again only once a line is printed after a retry.
TEST_F(PrintingTest, ProgressIsShownOnlyWhileItsBoxStands) {
  Show(NumberedLines(3));
  host.FailAt(HostCall::Write, 25, 2);
  terminal.PressKey('x');  // line 1's poll
  terminal.PressKey('q');  // the failure box's first poll
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 37), "Drucker (LPT1) nicht betriebsbereit !");
  EXPECT_NE(Text(11, 60, 11), "00002:00003");
  EXPECT_EQ(Printed(1), NumberedLines(1));
}

TEST_F(PrintingTest, RetriesAsOftenAsTheUserAsks) {
  Show(NumberedLines(3));
  host.FailAt(HostCall::PrinterStatus, 27, 1, 3);
  terminal.Type("WxwW");  // the x in between is ignored by the message box
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), NumberedLines(3));
  EXPECT_EQ(terminal.Bells(), 3);
}

// Only ESC leaves a message without retry: W, Enter and a click on where [W]iederholen would be
// do nothing.
TEST_F(PrintingTest, PortThatIsNotInstalledOffersOnlyEscape) {
  if (std::filesystem::exists("/dev/lp1")) GTEST_SKIP() << "this machine has a second port";
  Show(NumberedLines(3));
  SetPort(2, std::nullopt);
  const std::int16_t free_number = dos::NextFreeFileNumber();
  terminal.Type("Ww");
  terminal.PressKey(kEnter);
  terminal.MousePress(0, 13, 33);
  terminal.MouseRelease(0, 13, 33);
  terminal.PressKey(kEscape);
  PrintFile("LPT2:");
  EXPECT_EQ(Text(11, 10, 36), "Schnittstelle LPT2 nicht vorhanden !");
  EXPECT_EQ(terminal.KeysWaiting(), 0);
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
  EXPECT_FALSE(std::filesystem::exists(dir.Path(PortFile(2))));
}

TEST_F(PrintingTest, ClickOnEscapeInTheMessageAbandons) {
  Show(NumberedLines(3));
  host.FailAt(HostCall::Write, 25, 1);
  terminal.Click(13, 23);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), "");
  EXPECT_EQ(Text(11, 10, 14), "Drucker (LPT1)");
}

// A failure of the shown file's read is the printer handler's too: shown with its number, only
// ESC; afterwards failures go to the handler that was there before.
TEST_F(PrintingTest, ReadFailureIsShownAndTheHandlerBeforeComesBack) {
  Show(NumberedLines(3));
  std::vector<int> outer;
  dos::ScopedFailureHandler before([&outer](int number) {
    outer.push_back(number);
    dos::Abandon(number);
  });
  host.FailAt(HostCall::Read, 71);
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 37), "Der Druckerfehler 71 ist aufgetreten.");
  EXPECT_TRUE(outer.empty());
  dos::Procedure([] { dos::ReadLine(0); });
  EXPECT_EQ(outer, std::vector<int>{52});
}

// A command that fails at its end is reported when the channel is closed; the bytes are there.
TEST_F(PrintingTest, CommandEndingBadlyIsReportedAtTheEnd) {
  Show(NumberedLines(3));
  SetPort(1, "|cat > '" + dir.PathString("piped.prn") + "'; exit 3");
  terminal.Type("xxx");
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(dir.Read("piped.prn"), NumberedLines(3));
  EXPECT_EQ(Text(11, 10, 37), "Drucker (LPT1) nicht betriebsbereit !");
  EXPECT_EQ(terminal.KeysWaiting(), 0);
}

// The command stops reading after 10 bytes: the next writes fail (25); ESC abandons, the
// channel is freed, and the next print starts anew.
TEST_F(PrintingTest, CommandThatExitsEarlyIsAWriteFault) {
  std::string shown;
  for (int n = 0; n < 2000; ++n) shown += std::string(1000, 'z') + "\r\n";
  Show(shown);
  SetPort(1, "|head -c 10 > '" + dir.PathString("piped.prn") + "'");
  const std::int16_t free_number = dos::NextFreeFileNumber();
  // More keys than lines can pass before the pipe is full: the message box takes the rest.
  terminal.Type(std::string(1500, 'x'));
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 37), "Drucker (LPT1) nicht betriebsbereit !");
  EXPECT_EQ(terminal.KeysWaiting(), 0);
  EXPECT_EQ(dir.Read("piped.prn"), std::string(10, 'z'));
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
}

// After an abandoned print the user has seen its failure: a failing close is not shown again.
TEST_F(PrintingTest, CloseAfterAnAbandonedPrintFailsQuietly) {
  Show(NumberedLines(3));
  const std::int16_t free_number = dos::NextFreeFileNumber();
  host.FailAt(HostCall::Write, 25, 1);
  host.FailAt(HostCall::Close, 25, 1);
  terminal.PressKey(kEscape);
  PrintFile("LPT1:");
  EXPECT_EQ(terminal.Bells(), 1);
  EXPECT_EQ(host.Calls(HostCall::Close), 1);
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
}

}  // namespace
}  // namespace lister
