/*
 * Answers the information options by comparing the only argument whole with each known spelling;
 * on false nothing has been printed and the arguments are unchanged.
 */
#include "suite/program_info.h"

#include <cstdio>
#include <string_view>

namespace suite {

bool AnsweredInfoRequest(int argc, char** argv, const char* program, const char* usage) {
  if (argc != 2) return false;
  const std::string_view asked = argv[1];
  if (asked == "--help" || asked == "-h") {
    std::fputs(usage, stdout);
  } else if (asked == "--version") {
    std::printf("%s %s\nPC-ZEITOMAT 1.00\n", program, ZMT_VERSION);
  } else {
    return false;
  }
  return true;
}

}  // namespace suite
