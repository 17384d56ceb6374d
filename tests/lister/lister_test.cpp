/*
 * Runs the lister whole, from command tail to drawn screen, and checks what the user sees and the
 * state it leaves. Each case makes its own ListerRun, whose constructor resets the lister's shared
 * state and supplies an empty temporary home. Files, environment variables and keys must be in
 * place before Run, which returns only when input is used up or the program ends. ScriptUsedUp
 * therefore means that the lister was still asking for input, so its finished page or message box
 * can be read from the terminal.
 */
#include "lister/lister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "dos/codepage437.h"
#include "lister/state.h"
#include "lister_run.h"

namespace {

using lister_test::ListerRun;
using lister_test::NumberedLine;
using lister_test::NumberedLines;
using lister_test::Outcome;
using lister_test::Row;

// Converted because the terminal's text is compared in code page 437, where each character is one
// byte; the message's size is then also its width in columns.
const std::string kNotFound = dos::Cp437("Ungültiger Dateiname oder Datei nicht gefunden !");

TEST(StartUp, ShowsTitleFirstPageIndicatorAndButtonRow) {
  ListerRun run;
  const std::string path = run.WriteFile("brief.txt", NumberedLines(50));
  ASSERT_EQ(run.Run({path}), Outcome::ScriptUsedUp);
  // The expected name is built by hand from the whole path, raising a to z only, since the lister
  // keeps the directory part in capitals too.
  std::string upper = path;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  EXPECT_EQ(lister::FileName, upper);
  EXPECT_EQ(run.terminal.Text(1, 1, 33), dos::Cp437(" PC-ZEITOMAT 1.00 ∙ Dateilister │"));
  EXPECT_EQ(run.terminal.Text(1, 71, 9), "BRIEF.TXT");
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00001:001");
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(run.terminal.RowText(r + 3), Row(NumberedLine(r)));
  EXPECT_EQ(run.terminal.Text(25, 1, 7), " [ESC] ");
  EXPECT_FALSE(run.terminal.CursorVisible());
  // Zero is the mouse driver's counter for a visible pointer; a hide without its matching show
  // would leave it negative.
  EXPECT_EQ(run.terminal.MouseVisibility(), 0);
  // One more than the 50 lines of the file.
  EXPECT_EQ(lister::LineLimit, 51);
  EXPECT_EQ(lister::FileNumber, 1);
}

TEST(StartUp, ArgumentsAreJoinedIntoTheFileName) {
  ListerRun run;
  run.WriteFile("ZWEI TEILE.TXT", "Inhalt\r\n");
  // The two arguments come together with one blank between them, and the lower-case result still
  // finds the file written in capitals.
  ASSERT_EQ(run.Run({run.dir.PathString("zwei"), "teile.txt"}), Outcome::ScriptUsedUp);
  EXPECT_EQ(run.terminal.RowText(4), Row("Inhalt"));
}

// A name the host gave opens its own file, though code page 437 shows it otherwise: "?" for
// the euro sign, 21 for "§", 26 for the arrow. DOS ends the tail at its CR and ignores the
// blanks that end a name.
TEST(StartUp, TheFileNamedOnTheCommandLineOpensWhateverItsNameHolds) {
  struct Case {
    const char* file;
    std::string argument;  // below the temporary directory
    std::string title;
  };
  // The title keeps the three blanks after a.txt although opening ignores them, and loses
  // everything from the CR on in the b.txt case. The literal for "§" is split because a hex escape
  // takes in all hex digits that follow, so the 15 of the name would otherwise join it.
  const Case cases[] = {
      {"€uro.txt", "€uro.txt", "?URO.TXT"},
      {"§15 Vertrag.txt", "§15 Vertrag.txt",
       "\x15"
       "15 VERTRAG.TXT"},
      {"Pfeil→.txt", "Pfeil→.txt", "PFEIL\x1a.TXT"},
      {"a.txt", "a.txt   ", "A.TXT   "},
      {"b.txt", "b.txt\r/c.txt", "B.TXT"},
  };
  for (const Case& c : cases) {
    ListerRun run;
    run.WriteFile(c.file, "Inhalt\r\n");
    // A decoy: "?URO.TXT" taken as a DOS pattern would also match this file, and "Falsch" on row 4
    // would then show that the displayed name had been used for opening.
    run.WriteFile("Xuro.txt", "Falsch\r\n");
    ASSERT_EQ(run.Run({run.dir.PathString(c.argument)}), Outcome::ScriptUsedUp) << c.file;
    EXPECT_EQ(run.terminal.RowText(4), Row("Inhalt")) << c.file;
    // Only the end is compared, as the temporary directory stands before it.
    EXPECT_TRUE(lister::FileName.ends_with(c.title)) << c.file << ": " << lister::FileName;
  }
}

TEST(StartUp, AHomeDirectoryWithoutACodePageFormHoldsTheConfiguration) {
  ListerRun run;
  const std::string config = "1\r\n2\r\n3\r\n4\r\n1\r\n6\r\n-1\r\n";
  run.dir.Write("Heim€/ZEITOMAT.CFG", config);
  run.dir.Write("Heim™/ZEITOMAT.CFG", "1\r\n2\r\n3\r\n4\r\n0\r\n6\r\n-1\r\n");
  run.host.SetVariable("ZMT_ROM", run.dir.PathString("Heim€"));
  ASSERT_EQ(run.RunOn("Text\r\n"), Outcome::ScriptUsedUp);
  EXPECT_EQ(run.terminal.RowText(4), Row("Text"));
  EXPECT_EQ(run.terminal.Background(4, 1), 1);  // the colour scheme of Heim€, not Heim™
}

TEST(StartUp, ColourSchemeFromTheConfiguration) {
  ListerRun run;
  run.WriteConfig("1", "-1");
  ASSERT_EQ(run.RunOn("Text\r\n"), Outcome::ScriptUsedUp);
  // In the PC's colour numbers this is a blue page, a cyan button row and a light grey title row.
  EXPECT_EQ(run.terminal.Background(4, 1), 1);
  EXPECT_EQ(run.terminal.Background(25, 1), 3);
  EXPECT_EQ(run.terminal.Background(1, 1), 7);
}

TEST(StartUp, FailuresShowTheirMessageAndEscEndsTheProgram) {
  const auto too_many = dos::Cp437("Datei umfaßt mehr als 32767 Zeilen; Programm abgebrochen !");
  const auto empty = dos::Cp437("0-Byte-Datei; Programm abgebrochen !");
  struct Case {
    const char* name;
    // A function rather than a ready list, because the paths exist only once the run has made its
    // temporary directory, and each loop makes a new one.
    std::function<std::vector<std::string>(ListerRun&)> arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {"no command tail", [](ListerRun&) { return std::vector<std::string>{}; }, kNotFound},
      {"missing file",
       [](ListerRun& r) { return std::vector<std::string>{r.dir.PathString("FEHLT.TXT")}; },
       kNotFound},
      {"empty file",
       [](ListerRun& r) { return std::vector<std::string>{r.WriteFile("LEER.TXT", "")}; }, empty},
      {"too many lines",
       [](ListerRun& r) {
         // Exactly 32767 lines are already too many. As 50 lines give a limit of 51, these would
         // need 32768, one more than a signed 16-bit number holds.
         return std::vector<std::string>{r.WriteFile("GROSS.TXT", NumberedLines(32767))};
       },
       too_many},
      {"short configuration",
       [](ListerRun& r) {
         r.dir.Write("ZEITOMAT.CFG", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
         return std::vector<std::string>{r.WriteFile("A.TXT", "a\r\n")};
       },
       empty},
  };
  for (const Case& c : cases) {
    ListerRun run;
    ASSERT_EQ(run.Run(c.arguments(run)), Outcome::ScriptUsedUp) << c.name;
    EXPECT_EQ(run.terminal.Text(11, 10, static_cast<int>(c.message.size())), c.message) << c.name;
    EXPECT_EQ(run.terminal.Text(13, 10, 20), "Optionen:    [ESC]  ") << c.name;
  }
  for (const Case& c : cases) {
    ListerRun run;
    // W goes first to show that it does not keep the ESC after it from ending the program with
    // code 0.
    run.terminal.PressKey('W');
    run.terminal.PressKey(console::key::kEscape);
    ASSERT_EQ(run.Run(c.arguments(run)), Outcome::ProgramEnded) << c.name;
    EXPECT_EQ(run.exit_code, 0);
    // The message is gone from the screen once the program has ended.
    EXPECT_EQ(run.terminal.RowText(11), Row("")) << c.name;
  }
}

// A printer port named as the file to show is refused before the port is touched: no file
// is created for it and no command started, and the message is the one of a bad file mode.
TEST(StartUp, PrinterPortAsTheFileTouchesNoPort) {
  for (const char* name : {"lpt1", "LPT2:", "Lpt3", "prn"}) {
    ListerRun run;
    run.host.SetVariable("ZMT_LPT1", run.dir.PathString("lpt1.prn"));
    run.host.SetVariable("ZMT_LPT2", run.dir.PathString("lpt2.prn"));
    // A value starting with a bar names a command instead of a file; this one would leave the file
    // "started" behind if it ever ran.
    run.host.SetVariable("ZMT_LPT3", "|touch '" + run.dir.PathString("started") + "'");
    ASSERT_EQ(run.Run({name}), Outcome::ScriptUsedUp) << name;
    EXPECT_EQ(run.terminal.Text(11, 10, 38), "Der globale Fehler 54 ist aufgetreten.") << name;
    EXPECT_EQ(run.terminal.Text(13, 10, 20), "Optionen:    [ESC]  ") << name;
    dos::CloseAllFiles();  // a command started would have ended by now
    for (const char* port : {"lpt1.prn", "lpt2.prn", "started"}) {
      EXPECT_FALSE(std::filesystem::exists(run.dir.Path(port))) << name << ": " << port;
    }
  }
}

TEST(StartUp, NoCommandTailShowsNoNameInTheTitle) {
  ListerRun run;
  ASSERT_EQ(run.Run({}), Outcome::ScriptUsedUp);
  // The whole row is compared, so the columns from 71 on, where a file name would stand, must be
  // blank.
  EXPECT_EQ(run.terminal.RowText(1), Row(dos::Cp437(" PC-ZEITOMAT 1.00 ∙ Dateilister │")));
}

TEST(StartUp, DirectoryAsTheFileOffersARetryThatOpensAgain) {
  ListerRun run;
  // A directory bearing the file's name exists but cannot be opened as a file, which gives a
  // failure that offers a retry.
  const auto path = run.dir.MakeDir("TEXT.TXT");
  run.terminal.PressKey('W');
  ASSERT_EQ(run.Run({path.string()}), Outcome::ScriptUsedUp);
  // Still a directory: the open fails again and the box is shown afresh.
  EXPECT_EQ(run.terminal.Bells(), 2);
  EXPECT_EQ(run.terminal.Text(11, 10, 41), dos::Cp437("Zugriff auf Datenträger/Pfad verweigert !"));
  EXPECT_EQ(run.terminal.Text(13, 10, 35), "Optionen:    [ESC]    [W]iederholen");
}

}  // namespace
