#include "lister/printing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/mouse.h"
#include "console/virtual_terminal.h"
#include "dos/codepage437.h"
#include "dos/files.h"
#include "lister/line_index.h"
#include "lister/printing_progress.h"
#include "lister/state.h"
#include "support/temp_dir.h"

namespace lister {
namespace {

using console::VirtualTerminal;
using zmt_test::TempDir;

constexpr int kEsc = 27;
constexpr int kEnter = 13;

std::string Lines(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) bytes += "Zeile " + std::to_string(n) + "\r\n";
  return bytes;
}

// The lister with a shown file loaded and LPT1 to LPT3 going to files lpt1.prn .. lpt3.prn.
class PrintingTest : public ::testing::Test {
 protected:
  PrintingTest() : terminal_(true, 10000) {
    ResetState();
    CreateLineIndex();
    console::MouseReset();
    for (int port = 1; port <= 3; ++port) SetPort(port, dir_.PathString(PortFile(port)));
  }
  ~PrintingTest() override {
    dos::CloseAllFiles();
    for (int port = 1; port <= 3; ++port) unsetenv(PortVariable(port).c_str());
  }

  static std::string PortVariable(int port) { return "ZMT_LPT" + std::to_string(port); }
  static std::string PortFile(int port) { return "lpt" + std::to_string(port) + ".prn"; }
  void SetPort(int port, const std::string& value) {
    setenv(PortVariable(port).c_str(), value.c_str(), 1);
  }

  void Show(std::string_view bytes) {
    FileName = dir_.Write("SHOWN.TXT", bytes).string();
    FileNumber = dos::NextFreeFileNumber();
    dos::OpenFile(FileName, FileNumber, dos::FileMode::Read);
    LoadLineIndex();
  }

  std::string Printed(int port) const { return dir_.Read(PortFile(port)); }
  std::string Row(int row) const { return terminal_.RowText(row); }
  std::string Text(int row, int column, int length) const {
    return terminal_.Text(row, column, length);
  }

  TempDir dir_;
  VirtualTerminal terminal_;
};

// What the printer receives: every line as it stands, CR LF after it, and a CR LF after each
// 80th printable character.
struct BytesCase {
  const char* name;
  std::string shown;
  std::string printed;
};

std::vector<BytesCase> BytesCases() {
  const std::string eighty(80, 'x');
  const std::string hundred = std::string(80, 'a') + std::string(20, 'b');
  return {
      {"ThreeLines", "eins\r\nzwei\r\ndrei\r\n", "eins\r\nzwei\r\ndrei\r\n"},
      {"EightyCharactersGiveAnEmptyLine", eighty + "\r\nz\r\n", eighty + "\r\n\r\nz\r\n"},
      {"HundredCharactersGiveTwoLines", hundred + "\r\n",
       std::string(80, 'a') + "\r\n" + std::string(20, 'b') + "\r\n"},
      {"TabsAndControlBytesStayAndDoNotCount",
       "\tA\x01" + std::string(79, 'c') + "\r\n",
       "\tA\x01" + std::string(79, 'c') + "\r\n\r\n"},
      {"CodePage437BytesUnconverted", "\x84\x94\x81\xe1 \xc4\xb3\xdb\r\n",
       "\x84\x94\x81\xe1 \xc4\xb3\xdb\r\n"},
      {"LastLineWithoutLineEndAndTextAfterCtrlZ", "a\r\nb\x1aversteckt",
       "a\r\nb\r\n"},
  };
}

class PrintedBytesTest : public PrintingTest,
                         public ::testing::WithParamInterface<BytesCase> {};

TEST_P(PrintedBytesTest, ToAFileAppended) {
  dir_.Write(PortFile(2), "vorher\r\n");
  Show(GetParam().shown);
  PrintFile("LPT2:");
  EXPECT_EQ(Printed(2), "vorher\r\n" + GetParam().printed);
}

// A command receives the same bytes on its standard input; they are all there when the
// print returns, since the channel is closed at its end.
TEST_P(PrintedBytesTest, ThroughACommand) {
  SetPort(1, "|cat > '" + dir_.PathString("piped.prn") + "'");
  Show(GetParam().shown);
  PrintFile("LPT1:");
  EXPECT_EQ(dir_.Read("piped.prn"), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Printing, PrintedBytesTest, ::testing::ValuesIn(BytesCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintProgressTextTest, FiveDigitsEach) {
  EXPECT_EQ(PrintProgressText(1, 250), "00001:00250");
  EXPECT_EQ(PrintProgressText(250, 250), "00250:00250");
  EXPECT_EQ(PrintProgressText(32766, 32766), "32766:32766");
}

TEST_F(PrintingTest, ProgressBoxShowsTheLineAboutToBePrinted) {
  Show(Lines(3));
  PrintFile("LPT1:");
  EXPECT_EQ(Text(11, 10, 38), "Die geladene Datei wird ausgedruckt...");
  EXPECT_EQ(Text(13, 10, 18), "Optionen:    [ESC]");
  EXPECT_EQ(Text(11, 60, 11), "00003:00003");
  EXPECT_EQ(terminal_.Foreground(11, 60), 0);
  EXPECT_EQ(terminal_.Background(11, 60), 7);
}

// Keys other than ESC are discarded; ESC is seen after the line being printed, and the next
// print starts again with line 1.
TEST_F(PrintingTest, EscapeStopsAfterTheCurrentLineAndTheNextPrintStartsAtLineOne) {
  Show(Lines(50));
  terminal_.Type("xxxxxxxxx");
  terminal_.PressKey(kEsc);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), Lines(10));
  EXPECT_EQ(Text(11, 60, 11), "00010:00050");
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), Lines(10) + Lines(50));
}

TEST_F(PrintingTest, ClickOnEscapeStopsThePrint) {
  Show(Lines(50));
  terminal_.Type("xxx");
  terminal_.MousePress(0, 13, 27);
  PrintFile("LPT1:");
  EXPECT_EQ(Printed(1), Lines(3));
}

// Every way out of a print frees its channel: no file number stays taken.
TEST_F(PrintingTest, ChannelIsFreedAfterEveryPrint) {
  Show(Lines(2));
  const std::int16_t free_number = dos::NextFreeFileNumber();
  for (int print = 0; print < 300; ++print) PrintFile("LPT3:");
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
  terminal_.PressKey(kEsc);
  PrintFile("LPT3:");
  EXPECT_EQ(dos::NextFreeFileNumber(), free_number);
  EXPECT_EQ(Printed(3).size(), 300 * Lines(2).size() + Lines(1).size());
}

// The device dialog: keys and clicks that choose a port, and those that choose none.
struct DeviceCase {
  const char* name;
  std::vector<int> keys;       // pressed in order
  int click_column;            // a left click on row 13 before the keys; 0 for none
  int port;                    // the port printed to; 0 for none
};

class DeviceDialogTest : public PrintingTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceDialogTest, ChoosesThePortOrNothingAndRestoresThePage) {
  const DeviceCase& c = GetParam();
  Show("Erste Zeile\r\n");
  if (c.click_column != 0) {
    terminal_.MousePress(0, 13, c.click_column);
    terminal_.MouseRelease(0, 13, c.click_column);
  }
  for (int key : c.keys) terminal_.PressKey(key);
  ChoosePrinter();
  for (int port = 1; port <= 3; ++port) {
    EXPECT_EQ(Printed(port), port == c.port ? "Erste Zeile\r\n" : "") << "LPT" << port;
  }
  EXPECT_EQ(Text(4, 1, 11), "Erste Zeile");
  EXPECT_EQ(Text(25, 2, 5), "[ESC]");
  EXPECT_EQ(Text(25, 9, 7), "[D]ruck");
  EXPECT_FALSE(terminal_.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Printing, DeviceDialogTest,
    ::testing::Values(DeviceCase{"EnterIsLpt1", {kEnter}, 0, 1},
                      DeviceCase{"KeyOne", {'1'}, 0, 1},
                      DeviceCase{"KeyTwo", {'x', '4', '0', ' ', '2'}, 0, 2},
                      DeviceCase{"KeyThree", {'3'}, 0, 3},
                      DeviceCase{"ClickLpt1", {}, 32, 1},
                      DeviceCase{"ClickLpt2", {}, 47, 2},
                      DeviceCase{"ClickLpt3", {}, 52, 3},
                      DeviceCase{"ClickBetweenLabelsThenEscape", {kEsc}, 38, 0},
                      DeviceCase{"ClickOnOptionenThenEscape", {kEsc}, 12, 0},
                      DeviceCase{"Escape", {kEsc}, 0, 0},
                      DeviceCase{"ClickOnEscape", {}, 23, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintingTest, DeviceDialogAsksWithTheCursorOnTheFirstPort) {
  Show(Lines(3));
  EXPECT_THROW(ChoosePrinter(), console::InputExhausted);
  EXPECT_EQ(Text(11, 10, 35), dos::Cp437("Bitte wählen Sie das Ausgabegerät !"));
  EXPECT_EQ(Text(13, 10, 48), "Optionen:    [ESC]    LPT[1]    LPT[2]    LPT[3]");
  EXPECT_EQ(terminal_.CursorRow(), 13);
  EXPECT_EQ(terminal_.CursorColumn(), 36);
  EXPECT_TRUE(terminal_.CursorVisible());
  EXPECT_EQ(terminal_.MouseVisibility(), 0);
  EXPECT_EQ(Printed(1), "");
}

}  // namespace
}  // namespace lister
