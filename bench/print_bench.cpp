// Printing a 98 MB file of 32766 lines to a file, beside `cat` of the same file to a file.
// Wall-clock time: `cat` runs as a child, whose CPU time the benchmark does not see. And the
// peak memory of printing a file that is one line of 1 GiB, which must not follow the line.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "bench_support.h"
#include "dos/files.h"
#include "lister/line_index.h"
#include "lister/printing.h"
#include "lister/state.h"
#include "support/virtual_terminal.h"

namespace {

constexpr int kLines = 32766;
constexpr int kLineLength = 2998;  // with CR LF 3000 bytes: 98.3 MB

struct BenchFiles {
  bench_support::ScratchDir dir{"print-bench"};
  std::filesystem::path shown = dir / "BIG.TXT";
  std::filesystem::path printer = dir / "lpt1.prn";

  BenchFiles() {
    std::ofstream out(shown, std::ios::binary);
    std::string line(kLineLength, ' ');
    for (int n = 0; n < kLines; ++n) {
      for (int c = 0; c < kLineLength; ++c)
        line[static_cast<std::size_t>(c)] = static_cast<char>('!' + (n + c) % 90);
      out << line << "\r\n";
    }
  }

  std::int64_t Bytes() const { return static_cast<std::int64_t>(kLines) * (kLineLength + 2); }
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

void BM_PrintFileToFile(benchmark::State& state) {
  BenchFiles& files = Files();
  // Polls find no key; the script is never used up.
  console::VirtualTerminal terminal(false, std::numeric_limits<int>::max());
  setenv("ZMT_LPT1", files.printer.c_str(), 1);
  bench_support::OpenShownFile(files.shown);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(files.printer);
    state.ResumeTiming();
    lister::PrintFile("LPT1:");
  }
  state.SetBytesProcessed(state.iterations() * files.Bytes());
  state.counters["printed_MB"] =
      static_cast<double>(std::filesystem::file_size(files.printer)) / 1e6;
  dos::CloseAllFiles();
}

void BM_CatToFile(benchmark::State& state) {
  BenchFiles& files = Files();
  const std::string command =
      "cat '" + files.shown.string() + "' > '" + files.printer.string() + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(state.iterations() * files.Bytes());
}

void BM_PrintOneLineOfOneGiB(benchmark::State& state) {
  constexpr std::int64_t kBytes = 1LL << 30;
  BenchFiles& files = Files();
  const std::filesystem::path shown = files.dir / "ONELINE.TXT";
  {
    std::ofstream out(shown, std::ios::binary);
    std::string block(1 << 20, ' ');
    for (std::size_t c = 0; c < block.size(); ++c) block[c] = static_cast<char>('!' + c % 90);
    for (std::int64_t written = 0; written < kBytes;
         written += static_cast<std::int64_t>(block.size()))
      out << block;
  }
  console::VirtualTerminal terminal(false, std::numeric_limits<int>::max());
  setenv("ZMT_LPT2", "/dev/null", 1);
  bench_support::OpenShownFile(shown);
  const long peak_before = bench_support::PeakRssKb();
  for (auto _ : state) lister::PrintFile("LPT2:");
  state.SetBytesProcessed(state.iterations() * kBytes);
  bench_support::CountPeakMemory(state, peak_before);
  dos::CloseAllFiles();
  std::filesystem::remove(shown);
}

BENCHMARK(BM_PrintFileToFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CatToFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PrintOneLineOfOneGiB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
