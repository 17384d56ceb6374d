#include <gtest/gtest.h>

#include "printing_fixture.h"
#include "support/printer_bytes.h"

namespace lister {
namespace {

using zmt_test::NumberedLines;
using zmt_test::PrinterBytes;

using console::key::kEscape;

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

}  // namespace
}  // namespace lister
