#include "dos/processes.h"

#include <algorithm>

#include "dos/codepage437.h"
#include "dos/dos_state.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "dos/host.h"
#include "dos/host_spellings.h"
#include "dos/name_resolution.h"

namespace dos {
namespace {

constexpr std::size_t kLongestCommand = 124;

// COMSPEC and SHELL are host paths, used as they stand.
std::string Interpreter() {
  Host& host = TheHost();
  for (const char* variable : {"COMSPEC", "SHELL"}) {
    if (auto value = host.Variable(variable); value && !value->empty()) return *value;
  }
  return "/bin/sh";
}

// A DOS command line ends at its CR; a LF before it is no line break for the interpreter,
// where it would start a command of its own.
std::string CommandLine(std::string_view command) {
  std::string line(command.substr(0, command.find('\r')));
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

void RunCommand(std::string_view command) {
  Service([&] {
    const std::string line = CommandLine(command);
    if (line.size() > kLongestCommand) Fail(error::kIllegalFunctionCall);
    std::vector<std::string> argv = {Interpreter()};
    if (!line.empty()) {
      argv.emplace_back("-c");
      argv.push_back(Utf8(line));
    }
    State().installed.hand_over();
    const int number = TheHost().RunChild(argv);
    State().installed.take_back();
    // Any reason but too little memory for the interpreter not to start is the same failure.
    if (number != 0) {
      Fail(number == error::kOutOfMemory ? error::kOutOfMemory : error::kIllegalFunctionCall);
    }
  });
}

void StartProgram(std::string_view file) {
  Service([&] {
    // A spelling that leads to no program (a dangling link, a plain file) gives way to one
    // that does.
    const HostName program = ResolveName(FullName(file), [](const EntryInfo& entry) {
      return entry.kind == EntryKind::Regular && entry.executable;
    });
    if (program.entry.kind != EntryKind::Regular) Fail(error::kFileNotFound);
    if (!program.entry.executable) Fail(error::kAccessRefused);
    State().installed.hand_over();
    const int number = TheHost().Exec(program.path, {program.path});
    State().installed.take_back();
    if (number == error::kOutOfMemory) throw ProgramEnd{8};
    Fail(number);
  });
}

void ExitProgram() {
  CloseAllFiles();
  throw ProgramEnd{0};
}

void SetTerminalHandover(std::function<void()> hand_over, std::function<void()> take_back) {
  State().installed.hand_over = std::move(hand_over);
  State().installed.take_back = std::move(take_back);
}

}  // namespace dos
