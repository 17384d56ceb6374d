#pragma once
// A fixture for tests of code that uses the DOS services: drive D: is a fresh temporary
// directory, the host is a FaultHost (so a test can make any operation fail); whatever the
// test left open is closed at its end, and the working directory is put back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "dos/files.h"
#include "support/dos_reset.h"
#include "support/fault_host.h"
#include "support/temp_dir.h"

namespace zmt_test {

class DosFixture : public ::testing::Test {
 protected:
  DosFixture() : working_directory_(std::filesystem::current_path()) {
    host.SetVariable("ZMT_DRIVE_D", dir.path().string());
    dos::ResetDos();
  }
  ~DosFixture() override {
    dos::ResetDos();
    std::filesystem::current_path(working_directory_);
  }

  // Writes the bytes to the file under D:\ and opens it for reading under `number`.
  void OpenBytes(std::string_view bytes, std::int16_t number = 1,
                 std::string_view name = "FILE.TXT") {
    dir.Write(name, bytes);
    dos::OpenFile("D:\\" + std::string(name), number, dos::FileMode::Read);
  }

  TempDir dir;
  FaultHost host;

 private:
  std::filesystem::path working_directory_;
};

}  // namespace zmt_test
