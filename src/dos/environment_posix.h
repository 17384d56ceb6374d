#pragma once
// The POSIX host's environment and PATH search, as the Host calls of these names (dos/host.h).
#include <optional>
#include <string>

namespace dos::posix {

std::optional<std::string> Variable(const std::string& name);
void PutVariable(const std::string& name, const std::string& value);
bool OnSearchPath(const std::string& command);

}  // namespace dos::posix
