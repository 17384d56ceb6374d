#pragma once
// A fresh directory per test, removed with everything in it at the end.
#include <filesystem>
#include <string>
#include <string_view>

namespace zmt_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Path(std::string_view relative) const { return path_ / relative; }
  std::string PathString(std::string_view relative) const { return Path(relative).string(); }

  // Writes the bytes exactly (creating parent directories); returns the full path.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  std::filesystem::path MakeDir(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace zmt_test
