// The floors that bench/terminal_bench.py sets the lister beside: what reading a file and
// finding its line ends costs at the least, and what printing it costs with one write a line.
//   bench_floor lines FILE         read FILE in blocks, memchr for every CR; prints the count
//   bench_floor write-lines FILE   FILE to standard output, one write() for every line
//   bench_floor search TEXT FILE   the places where TEXT stands, a to z in either case: 64 KiB
//                                  reads into a page-aligned buffer, one pass of SSE2 steps
//                                  for the first and the last byte of TEXT; prints the count
#include <emmintrin.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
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
    while ((at = static_cast<const char*>(
                std::memchr(at, '\r', static_cast<std::size_t>(end - at)))) != nullptr) {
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
      const char* lf =
          static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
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

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameFolded(const char* at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Folded(at[i]) != Folded(text[i])) return false;
  }
  return true;
}

// Each 16 bytes: the places where the first and the last byte of `text` stand (a letter's
// case set aside by its bit 5), each checked whole; the last bytes of a block go before the
// next one, so a place across two blocks is found too.
long CountPlaces(int fd, std::string_view text) {
  constexpr std::size_t kPage = 4096;
  const std::size_t keep = text.size() - 1;
  auto* buffer = static_cast<char*>(std::aligned_alloc(kPage, kPage + kBlock));
  char* const block = buffer + kPage;
  const auto anchor = [](char c) {
    const bool letter = Folded(c) >= 'A' && Folded(c) <= 'Z';
    return std::pair{_mm_set1_epi8(letter ? 0x20 : 0), _mm_set1_epi8(letter ? (c | 0x20) : c)};
  };
  const auto [first_case, first] = anchor(text.front());
  const auto [last_case, last] = anchor(text.back());
  long count = 0;
  std::size_t carried = 0;
  for (;;) {
    const ssize_t got = read(fd, block, kBlock);
    if (got < 0) count = -1;
    if (got <= 0) break;
    const char* start = block - carried;
    const std::size_t size = carried + static_cast<std::size_t>(got);
    std::size_t at = 0;
    for (; at + keep + 16 <= size; at += 16) {
      const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at));
      const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at + keep));
      const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(head, first_case), first),
                                         _mm_cmpeq_epi8(_mm_or_si128(tail, last_case), last));
      for (unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(both)); marks != 0;
           marks &= marks - 1) {
        count += SameFolded(start + at + static_cast<unsigned>(__builtin_ctz(marks)), text);
      }
    }
    for (; at + keep < size; ++at) count += SameFolded(start + at, text);
    carried = std::min(keep, size);
    std::memmove(block - carried, start + size - carried, carried);
  }
  std::free(buffer);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "search" && argv[2][0] != 0) {
    const int fd = open(argv[3], O_RDONLY);
    const long count = fd < 0 ? -1 : CountPlaces(fd, argv[2]);
    if (count < 0) return 1;
    std::printf("%ld\n", count);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_floor lines|write-lines FILE, search TEXT FILE\n");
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
