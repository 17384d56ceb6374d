// Redrawing a page over a line of 1 GiB of text: a row needs only the start of its line, so
// the rest is skipped to the next line's recorded start, or to the end of the data after the
// last line, not read. Microseconds a redraw, whatever the line's length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "bench_support.h"
#include "dos/files.h"
#include "lister/page_view.h"
#include "support/virtual_terminal.h"

namespace {

constexpr std::int64_t kLineBytes = 1LL << 30;

enum Place { kLast, kFirst };
const char* const kPlaceNames[] = {"the last line, without its end", "the first of three"};

bench_support::ScratchDir& Dir() {
  static bench_support::ScratchDir dir("page-bench");
  return dir;
}

std::filesystem::path LongLine(Place place) {
  const std::filesystem::path path = Dir() / (place == kLast ? "LAST.TXT" : "FIRST.TXT");
  if (std::filesystem::exists(path)) return path;
  std::string block(1 << 20, ' ');
  for (std::size_t c = 0; c < block.size(); ++c) block[c] = static_cast<char>('a' + c % 26);
  std::ofstream out(path, std::ios::binary);
  for (std::int64_t written = 0; written < kLineBytes;
       written += static_cast<std::int64_t>(block.size()))
    out << block;
  if (place == kFirst) out << "\r\nzwei\r\ndrei\r\n";
  return path;
}

void BM_RedrawOverATextLineOfOneGiB(benchmark::State& state) {
  const Place place = static_cast<Place>(state.range(0));
  const std::filesystem::path path = LongLine(place);
  console::VirtualTerminal terminal(false, std::numeric_limits<int>::max());
  bench_support::OpenShownFile(path);
  for (auto _ : state) lister::ShowPage(lister::Highlight::kNone);
  const bool shown = terminal.RowText(4).front() == 'a' &&
                     terminal.RowText(5).front() == (place == kFirst ? 'z' : ' ');
  if (!shown) state.SkipWithError("the rows after the line are not right");
  state.SetLabel(kPlaceNames[place]);
  dos::CloseAllFiles();
}

BENCHMARK(BM_RedrawOverATextLineOfOneGiB)
    ->Arg(kLast)
    ->Arg(kFirst)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
