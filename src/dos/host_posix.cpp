/*
 * Joins the separate parts of the POSIX host into the one Host object that the services call.
 * Calls on the environment, directories, files and processes are passed straight on to functions,
 * while printers need an object, because their table has to know its handles between calls. Write
 * and Close serve both kinds of handle, so they ask the printer table first and turn to the file
 * functions only when it gives no answer.
 */
#include "dos/environment_posix.h"
#include "dos/files_posix.h"
#include "dos/host.h"
#include "dos/printer_table_posix.h"
#include "dos/processes_posix.h"
#include "dos/system_paths_posix.h"

namespace dos {
namespace {

// Each call goes to the part of the host it belongs to; a printer's handle is written and
// closed by the printer table.
class PosixHostImpl final : public Host {
 public:
  explicit PosixHostImpl(const PrinterPatience& patience) : printers_(patience) {
    // Done at construction, because a later change of the working directory would lose the place
    // the program started in.
    KeepStartDirectory();
  }

  std::optional<std::string> Variable(const std::string& name) override {
    return posix::Variable(name);
  }
  void PutVariable(const std::string& name, const std::string& value) override {
    posix::PutVariable(name, value);
  }
  bool OnSearchPath(const std::string& command) override { return posix::OnSearchPath(command); }

  int Inspect(const std::string& path, EntryInfo& info) override {
    return posix::Inspect(path, info);
  }
  int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    return posix::ListDirectory(path, names);
  }
  int WorkingDirectory(std::string& path) override { return posix::WorkingDirectory(path); }
  int ChangeWorkingDirectory(const std::string& path) override {
    return posix::ChangeWorkingDirectory(path);
  }
  int RealPath(const std::string& path, std::string& real) override {
    return posix::RealPath(path, real);
  }
  int OpenRead(const std::string& path, int& handle) override {
    return posix::OpenRead(path, handle);
  }
  int OpenWrite(const std::string& path, int& handle) override {
    return posix::OpenWrite(path, handle);
  }
  // The printer table is not asked here: its handles come from OpenAppend and OpenCommand, which
  // are for writing.
  int Read(int handle, std::int64_t offset, char* buffer, std::size_t size,
           std::size_t& got) override {
    return posix::Read(handle, offset, buffer, size, got);
  }

  int OpenAppend(const std::string& path, int& handle) override {
    return printers_.OpenAppend(path, handle);
  }
  int OpenCommand(const std::string& command, int& handle) override {
    return printers_.OpenCommand(command, handle);
  }
  int PrinterStatus(int handle) override { return printers_.PrinterStatus(handle); }

  int Write(int handle, const char* data, std::size_t size) override {
    // The test is whether there is an answer, not whether it is 0: a 0 from the table means the
    // printer took the bytes, and writing them again below would send them twice. No answer means
    // the handle is not a printer's.
    if (const auto number = printers_.Write(handle, data, size)) return *number;
    return posix::Write(handle, data, size);
  }
  int Close(int handle) override {
    // As in Write, any answer is final, so a handle the table has closed is not closed a second
    // time.
    if (const auto number = printers_.Close(handle)) return *number;
    return posix::Close(handle);
  }

  int RunChild(const std::vector<std::string>& argv) override { return posix::RunChild(argv); }
  int Exec(const std::string& path, const std::vector<std::string>& argv) override {
    return posix::Exec(path, argv);
  }

 private:
  posix::PrinterTable printers_;
};

}  // namespace

Host& PosixHost() {
  // Built at the first call and kept until the program ends, so all callers share one printer
  // table.
  static PosixHostImpl host{PrinterPatience{}};
  return host;
}

std::unique_ptr<Host> NewPosixHost(const PrinterPatience& patience) {
  return std::make_unique<PosixHostImpl>(patience);
}

}  // namespace dos
