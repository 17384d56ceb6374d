#pragma once
// The POSIX host's printers: the handles that OpenAppend and OpenCommand gave, with the
// command reading from each and what became of it, written and closed with the patience.
// A command still running when it had to be left is reaped later.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dos/printer_clock.h"

namespace dos::posix {

class PrinterTable {
 public:
  explicit PrinterTable(const PrinterPatience& patience) : patience_(patience) {}

  // As the Host calls of these names (dos/host.h).
  int OpenAppend(const std::string& path, int& handle);
  int OpenCommand(const std::string& command, int& handle);
  int PrinterStatus(int handle);
  // The printer's answer; none for a handle that is no printer.
  std::optional<int> Write(int handle, const char* data, std::size_t size);
  std::optional<int> Close(int handle);

 private:
  struct Printer {
    pid_t command = 0;  // the printer command reading from it; 0 for a path
    bool ended = false;
    int status = 0;  // the command's wait status once it has ended
    bool parallel_port = false;
    bool stalled = false;                        // a write timed out
    std::chrono::milliseconds next_end_look{0};  // on the patience's clock
  };

  bool CommandEndDue(Printer& printer);
  static bool CommandEnded(Printer& printer);
  void ReapLeftCommands();

  PrinterPatience patience_;
  std::map<int, Printer> printers_;
  std::vector<pid_t> left_commands_;
};

}  // namespace dos::posix
