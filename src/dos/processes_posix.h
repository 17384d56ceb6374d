#pragma once
// The POSIX host's processes, as the Host calls of these names (dos/host.h), and the start of
// a printer command.
#include <sys/types.h>

#include <string>
#include <vector>

namespace dos::posix {

int RunChild(const std::vector<std::string>& argv);
int Exec(const std::string& path, const std::vector<std::string>& argv);

// Starts "/bin/sh -c command" reading from `input`, its output thrown away: 0, or the number
// of the host's failure.
int SpawnCommand(const std::string& command, int input, pid_t& pid);

}  // namespace dos::posix
