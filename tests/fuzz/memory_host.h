#pragma once
// A host that holds one file in memory, C:\INPUT.TXT, on a drive C that holds nothing else:
// the targets that read a file meet the services at their own speed, not the file system's.
// Whatever else is asked is missing or refused.
#include <string>
#include <string_view>
#include <vector>

#include "dos/host.h"

namespace zmt_fuzz {

class MemoryHost final : public dos::Host {
 public:
  // The file's bytes from now on.
  void Hold(std::string_view bytes) { bytes_.assign(bytes); }

  std::optional<std::string> Variable(const std::string& name) override;
  void PutVariable(const std::string& name, const std::string& value) override;
  bool OnSearchPath(const std::string& command) override;
  int Inspect(const std::string& path, dos::EntryInfo& info) override;
  int ListDirectory(const std::string& path, std::vector<std::string>& names) override;
  int WorkingDirectory(std::string& path) override;
  int ChangeWorkingDirectory(const std::string& path) override;
  int RealPath(const std::string& path, std::string& real) override;
  int OpenRead(const std::string& path, int& handle) override;
  int OpenWrite(const std::string& path, int& handle) override;
  int OpenAppend(const std::string& path, int& handle) override;
  int OpenCommand(const std::string& command, int& handle) override;
  int Read(int handle, std::int64_t offset, char* buffer, std::size_t size,
           std::size_t& got) override;
  int Write(int handle, const char* data, std::size_t size) override;
  int PrinterStatus(int handle) override;
  int Close(int handle) override;
  int RunChild(const std::vector<std::string>& argv) override;
  int Exec(const std::string& path, const std::vector<std::string>& argv) override;

 private:
  std::string bytes_;
};

}  // namespace zmt_fuzz
