#pragma once
// What the fuzz targets share: the choices that lead an input (a fixed header of bytes in
// front; zero bytes choose the plain case, so that any text behind zeros is a seed), the
// input's bytes as a file opened for reading, a scratch directory, and the report of a broken
// property.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zmt_fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size, std::size_t header)
      : header_(reinterpret_cast<const char*>(data), std::min(size, header)),
        rest_(reinterpret_cast<const char*>(data) + header_.size(), size - header_.size()) {}

  // Header byte `index`; 0 when the input is shorter.
  std::uint8_t Choice(std::size_t index) const {
    return index < header_.size() ? static_cast<std::uint8_t>(header_[index]) : 0;
  }
  // The bytes behind the header.
  std::string_view rest() const { return rest_; }

 private:
  std::string_view header_;
  std::string_view rest_;
};

// This process's directory for files, in memory where the machine has it; removed at the end.
std::filesystem::path ScratchDirectory();

// Opens the bytes for reading under number 1, as a file of a host held in memory (the host
// of the services from the first call on), closing what was open there.
void OpenAsFile(std::string_view bytes);

// Reports a broken property, with the bytes it was found on, and ends the run as a crash.
[[noreturn]] void Broken(std::string_view what, std::string_view bytes);

}  // namespace zmt_fuzz
