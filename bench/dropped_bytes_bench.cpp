// Bytes that show nothing (NUL in a line, control bytes in a row) beside text: loading files
// of 512 MiB that are text, NUL bytes, UTF-16 text or control bytes, and redrawing a page whose
// first line is 1 GiB of NUL or control bytes with one letter at its end, beside one pass of
// read() and memchr over that file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "bench_support.h"
#include "dos/files.h"
#include "lister/page_view.h"
#include "support/virtual_terminal.h"

namespace {

constexpr std::int64_t kLoadBytes = 512LL << 20;
constexpr std::int64_t kLineBytes = 1LL << 30;
constexpr std::size_t kTextLine = 32 * 1024;

enum Kind { kText, kNul, kUtf16, kControl };
const char* const kKindNames[] = {"text", "NUL", "UTF-16", "control bytes"};

// One block of the file's bytes, repeated: text has a CR LF every 32 KiB (16384 lines).
std::string Block(Kind kind) {
  std::string block(1 << 20, '\0');
  for (std::size_t c = 0; c < block.size(); ++c) {
    switch (kind) {
      case kText:
        block[c] = c % kTextLine == kTextLine - 2   ? '\r'
                   : c % kTextLine == kTextLine - 1 ? '\n'
                                                    : static_cast<char>('a' + c % 26);
        break;
      case kNul: break;
      case kUtf16:
        if (c % 2 == 0) block[c] = static_cast<char>('a' + c / 2 % 26);
        break;
      case kControl: block[c] = '\x01'; break;
    }
  }
  return block;
}

std::filesystem::path Write(const std::filesystem::path& path, Kind kind, std::int64_t bytes,
                            std::string_view tail = {}) {
  std::ofstream out(path, std::ios::binary);
  const std::string block = Block(kind);
  for (std::int64_t written = 0; written < bytes;
       written += static_cast<std::int64_t>(block.size()))
    out << block;
  out << tail;
  return path;
}

bench_support::ScratchDir& Dir() {
  static bench_support::ScratchDir dir("nul-bench");
  return dir;
}

void BM_Load(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const std::filesystem::path path = Write(Dir() / "LOAD.TXT", kind, kLoadBytes);
  for (auto _ : state) {
    bench_support::OpenShownFile(path);
    dos::CloseAllFiles();
  }
  state.SetBytesProcessed(state.iterations() * kLoadBytes);
  state.SetLabel(kKindNames[kind]);
  std::filesystem::remove(path);
}

// The one line of the page that reads to its end: the letter behind the gigabyte shows.
std::filesystem::path LongLine(Kind kind) {
  const std::filesystem::path path = Dir() / (kind == kNul ? "NUL.TXT" : "CONTROL.TXT");
  if (!std::filesystem::exists(path)) Write(path, kind, kLineBytes, "x\r\n");
  return path;
}

void BM_RedrawOverALineOfOneGiB(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const std::filesystem::path path = LongLine(kind);
  console::VirtualTerminal terminal(false, std::numeric_limits<int>::max());
  bench_support::OpenShownFile(path);
  for (auto _ : state) lister::ShowPage(lister::Highlight::kNone);
  if (terminal.RowText(4).front() != 'x')
    state.SkipWithError("the letter after the line is not shown");
  state.SetBytesProcessed(state.iterations() * kLineBytes);
  state.SetLabel(kKindNames[kind]);
  dos::CloseAllFiles();
}

// The floor: the file read once in buffers of the lister's size, each searched for a CR.
void BM_ReadAndMemchr(benchmark::State& state) {
  const std::filesystem::path path = LongLine(static_cast<Kind>(state.range(0)));
  static char buffer[64 * 1024];
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    std::int64_t found = 0;
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
      found += std::memchr(buffer, '\r', static_cast<std::size_t>(got)) != nullptr;
    }
    close(fd);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * kLineBytes);
}

BENCHMARK(BM_Load)->DenseRange(kText, kControl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RedrawOverALineOfOneGiB)
    ->Arg(kNul)
    ->Arg(kControl)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReadAndMemchr)->Arg(kNul)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
