// The lister with a shown file, as the printing tests drive it.
#pragma once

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
#include "lister/printing.h"
#include "lister/state.h"
#include "lister_run.h"
#include "support/numbered_lines.h"
#include "support/virtual_terminal.h"

namespace lister {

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

}  // namespace lister
