#pragma once
// A directory deeper than the system takes a path whole: 22 levels of 200 characters below a
// base, made and written a level at a time, as std::filesystem, which takes whole paths,
// cannot. The base's remove_all takes it away again.
#include <filesystem>
#include <string>
#include <string_view>

namespace zmt_test {

class DeepDirectory {
 public:
  explicit DeepDirectory(const std::filesystem::path& base);
  ~DeepDirectory();
  DeepDirectory(const DeepDirectory&) = delete;
  DeepDirectory& operator=(const DeepDirectory&) = delete;

  const std::string& Path() const { return path_; }
  // A shell command line that enters it, for a shell started anywhere.
  std::string EnterCommand() const;
  void Write(std::string_view name, std::string_view bytes, bool executable = false) const;

 private:
  std::filesystem::path base_;
  std::string path_;
  int handle_ = -1;
};

}  // namespace zmt_test
