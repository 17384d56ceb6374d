// Shows where and how it was started (and PWD when it is set), then ends with the exit code in
// ZMT_TEST_EXIT_CODE.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  char cwd[4096];
  std::printf("cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
  if (const char* pwd = std::getenv("PWD")) std::printf("PWD=%s\n", pwd);
  for (int i = 0; i < argc; ++i) std::printf("arg%d=%s\n", i, argv[i]);
  const char* code = std::getenv("ZMT_TEST_EXIT_CODE");
  return code ? std::atoi(code) : 0;
}
