#pragma once
// Runs a program as a child, without a shell and without a terminal, to its end (at most
// 20 s: then it is killed).
#include <string>
#include <vector>

namespace zmt_test {

struct ChildProcess {
  std::vector<std::string> argv{};  // argv[0] is looked up on PATH unless it holds a '/'
  std::string directory{};          // where it starts; empty: here
  // "NAME=value" entries over this process's environment, or in its place.
  std::vector<std::string> environment{};
  bool inherit_environment = true;
  std::string input{};      // its standard input, whole
  bool errors_too = false;  // standard error into the output as well
};

struct ChildResult {
  std::string output;  // what it wrote to standard output
  int exit_code = -1;  // 128 + N after signal N; -1 when it was killed after 20 s
};

ChildResult RunChild(const ChildProcess& child);

}  // namespace zmt_test
