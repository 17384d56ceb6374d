#pragma once
// The POSIX host's files and directories, as the Host calls of these names (dos/host.h), for
// every handle that is no printer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/host.h"

namespace dos::posix {

int Inspect(const std::string& path, EntryInfo& info);
int ListDirectory(const std::string& path, std::vector<std::string>& names);
int WorkingDirectory(std::string& path);
int ChangeWorkingDirectory(const std::string& path);
int RealPath(const std::string& path, std::string& real);
int OpenRead(const std::string& path, int& handle);
int OpenWrite(const std::string& path, int& handle);
int Read(int handle, std::int64_t offset, char* buffer, std::size_t size, std::size_t& got);
int Write(int handle, const char* data, std::size_t size);
int Close(int handle);

}  // namespace dos::posix
