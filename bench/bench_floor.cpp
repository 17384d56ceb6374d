// The floors that bench/terminal_bench.py sets the lister beside: what reading a file and
// finding its line ends costs at the least, and what printing it costs with one write a line.
//   bench_floor lines FILE         read FILE in blocks, memchr for every CR; prints the count
//   bench_floor write-lines FILE   FILE to standard output, one write() for every line
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The lister's own read size.
constexpr std::size_t kBlock = 64 * 1024;

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

long CountLineEnds(int fd) {
  std::vector<char> block(kBlock);
  long count = 0;
  for (;;) {
    const ssize_t got = read(fd, block.data(), block.size());
    if (got <= 0) return got < 0 ? -1 : count;
    const char* at = block.data();
    const char* end = at + got;
    while ((at = static_cast<const char*>(std::memchr(at, '\r', end - at))) != nullptr) {
      ++count;
      ++at;
    }
  }
}

// A line that spans blocks is gathered first, so that it still goes out in one write.
bool WriteLines(int fd) {
  std::vector<char> block(kBlock);
  std::string line;
  for (;;) {
    const ssize_t got = read(fd, block.data(), block.size());
    if (got < 0) return false;
    if (got == 0) return line.empty() || WriteAll(line);
    const char* at = block.data();
    const char* end = at + got;
    while (at < end) {
      const char* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
      const char* stop = lf ? lf + 1 : end;
      if (line.empty() && lf) {
        if (!WriteAll({at, static_cast<std::size_t>(stop - at)})) return false;
      } else {
        line.append(at, stop);
        if (lf) {
          if (!WriteAll(line)) return false;
          line.clear();
        }
      }
      at = stop;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_floor lines|write-lines FILE\n");
    return 2;
  }
  const int fd = open(argv[2], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[2]);
    return 1;
  }
  const std::string_view mode = argv[1];
  if (mode == "lines") {
    const long count = CountLineEnds(fd);
    if (count < 0) return 1;
    std::printf("%ld\n", count);
    return 0;
  }
  if (mode == "write-lines") return WriteLines(fd) ? 0 : 1;
  std::fprintf(stderr, "bench_floor: unknown mode %s\n", argv[1]);
  return 2;
}
