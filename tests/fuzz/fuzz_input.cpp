/*
 * Keeps what outlives a single fuzz input and turns a failed check into a crash. The scratch
 * directory and the in-memory host are function statics, made on first use and then shared by
 * later inputs. A failed check prints its bytes escaped, then aborts.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos/files.h"
#include "dos/host.h"
#include "memory_host.h"

namespace zmt_fuzz {
namespace {

class Scratch {
 public:
  Scratch() {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    // The process id keeps fuzzers running side by side out of each other's directory.
    path_ = base / ("zmt-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::filesystem::path ScratchDirectory() {
  static const Scratch scratch;
  return scratch.path();
}

void OpenAsFile(std::string_view bytes) {
  static MemoryHost host;
  // Declared after the host it refers to, so it is destroyed first at exit.
  static const dos::ScopedHost in_place(host);
  dos::CloseFile(1);
  host.Hold(bytes);
  dos::OpenFile("C:\\INPUT.TXT", 1, dos::FileMode::Read);
}

void Broken(std::string_view what, std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes.substr(0, 400)) {
    const auto c = static_cast<unsigned char>(byte);
    char escaped[8];
    // A backslash is escaped too, so the output stays unambiguous: byte 10 prints as \x0a, a
    // backslash as \x5c.
    std::snprintf(escaped, sizeof escaped, c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
    shown += escaped;
  }
  std::fprintf(stderr, "broken: %.*s\non %zu bytes: \"%s\"%s\n", static_cast<int>(what.size()),
               what.data(), bytes.size(), shown.c_str(), bytes.size() > 400 ? "..." : "");
  // abort() runs no destructor: the scratch directory goes here.
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDirectory(), ignored);
  std::abort();
}

}  // namespace zmt_fuzz
