#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/files.h"

namespace zmt_fuzz {
namespace {

// In memory where the machine has it: the file is written anew for every input.
class ScratchFile {
 public:
  ScratchFile() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    directory_ = base / ("zmt-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
    path_ = (directory_ / "INPUT.TXT").string();
  }
  ~ScratchFile() {
    dos::CloseAllFiles();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path directory_;
  std::string path_;
};

}  // namespace

void OpenAsFile(std::string_view bytes) {
  static ScratchFile file;
  dos::CloseFile(1);
  std::ofstream out(file.path(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  dos::OpenFile(file.path(), 1, dos::FileMode::Read);
}

void Broken(std::string_view what, std::string_view bytes) {
  std::string shown;
  for (const unsigned char c : bytes.substr(0, 400)) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
    shown += escaped;
  }
  std::fprintf(stderr, "broken: %.*s\non %zu bytes: \"%s\"%s\n", static_cast<int>(what.size()),
               what.data(), bytes.size(), shown.c_str(), bytes.size() > 400 ? "..." : "");
  std::abort();
}

}  // namespace zmt_fuzz
