// Starts the program named by its first argument in its own place, as the launcher does.
// "--huge-environment" first makes the environment too large for any program to be loaded.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/failure.h"
#include "dos/processes.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (argc > 2 && std::string_view(argv[2]) == "--huge-environment") {
    setenv("ZMT_TEST_HUGE", std::string(200000, 'h').c_str(), 1);
  }
  dos::SetTerminalHandover(
      [] {
        std::puts("handed over");
        std::fflush(stdout);
      },
      [] { std::puts("taken back"); });
  const std::string file = argv[1];
  return dos::RunProgram([&] { dos::StartProgram(file); }, [] { std::fflush(stdout); });
}
