#pragma once
// The lister on the virtual terminal, over files made in a temporary directory, which is
// also its home directory and drive D:.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/environment.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "lister/line_index.h"
#include "lister/lister.h"
#include "lister/state.h"
#include "support/dos_reset.h"
#include "support/fault_host.h"
#include "support/numbered_lines.h"
#include "support/temp_dir.h"
#include "support/virtual_terminal.h"

namespace lister_test {

using zmt_test::NumberedLine;
using zmt_test::NumberedLines;

// Text padded with blanks to a whole row.
inline std::string Row(std::string_view text) {
  std::string row(text.substr(0, console::kColumns));
  row.resize(console::kColumns, ' ');
  return row;
}

enum class Outcome { ScriptUsedUp, ProgramEnded };

class ListerRun {
 public:
  explicit ListerRun(bool with_mouse = true, int idle_polls = 1000)
      : terminal(with_mouse, idle_polls) {
    // No configuration unless a test writes one; never the working directory's.
    host.SetVariable("ZMT_ROM", dir.path().string());
    host.SetVariable("ZMT_DRIVE_D", dir.path().string());
    dos::ResetDos();
    lister::ResetState();
    lister::CreateLineIndex();
    // The mouse as start-up leaves it, for tests that begin later.
    console::MouseReset();
    console::MouseShow();
  }
  ~ListerRun() { dos::ResetDos(); }
  ListerRun(const ListerRun&) = delete;
  ListerRun& operator=(const ListerRun&) = delete;

  std::string WriteFile(std::string_view name, std::string_view bytes) const {
    return dir.Write(name, bytes).string();
  }

  // ZEITOMAT.CFG in the home directory with lines 5 and 7 as given.
  void WriteConfig(std::string_view line5, std::string_view line7) const {
    dir.Write("ZEITOMAT.CFG", "eins\r\nzwei\r\ndrei\r\nvier\r\n" + std::string(line5) +
                                  "\r\nsechs\r\n" + std::string(line7) + "\r\nacht\r\n");
  }

  // Opens the bytes as the shown file and loads its index, as start-up does.
  void Load(std::string_view bytes) {
    const std::string path = WriteFile("TEXT.TXT", bytes);
    lister::FileNumber = dos::NextFreeFileNumber();
    dos::OpenFile(path, lister::FileNumber, dos::FileMode::Read);
    lister::LoadLineIndex();
    lister::TopLine = 1;
    lister::ColumnOffset = 1;
  }

  // Runs the lister with these arguments until its script is used up or it ends.
  Outcome Run(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"zmt_list"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    dos::SetCommandLine(static_cast<int>(argv.size()), argv.data());
    try {
      lister::RunLister();
    } catch (const console::InputExhausted&) {
      return Outcome::ScriptUsedUp;
    } catch (const dos::ProgramEnd& end) {
      exit_code = end.exit_code;
      return Outcome::ProgramEnded;
    }
    ADD_FAILURE() << "the lister returned";
    return Outcome::ScriptUsedUp;
  }

  // Runs the lister on a file of these bytes.
  Outcome RunOn(std::string_view bytes) { return Run({WriteFile("TEXT.TXT", bytes)}); }

  zmt_test::TempDir dir;
  zmt_test::FaultHost host;  // the environment as the lister sees it; any call may fail
  console::VirtualTerminal terminal;
  int exit_code = -1;
};

}  // namespace lister_test
