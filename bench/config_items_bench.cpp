// The peak memory of reading configuration items of 1 GiB: line 5 of ZEITOMAT.CFG as the
// lister reads it, and the two items of ZMT_PRGM.CFG (a directory "C:\" + 1 GiB, then a
// command) as the launcher reads them. Neither may follow the item's length.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "dos/files.h"
#include "lister/configuration.h"
#include "lister/state.h"

namespace {

constexpr std::int64_t kItemBytes = 1LL << 30;

void WriteLong(std::ofstream& out, char c) {
  // Writing in blocks of 1 MiB keeps the fixture itself out of the measured peak; 1 GiB is a whole
  // multiple, so 1024 rounds give exactly kItemBytes.
  const std::string block(1 << 20, c);
  for (std::int64_t written = 0; written < kItemBytes;
       written += static_cast<std::int64_t>(block.size()))
    out << block;
}

// Created at the first call and shared by both benchmarks; the static's destructor removes the
// directory at exit.
bench_support::ScratchDir& Dir() {
  static bench_support::ScratchDir dir("cfg-bench");
  return dir;
}

void BM_ReadConfigWithLine5OfOneGiB(benchmark::State& state) {
  {
    std::ofstream out(Dir() / "ZEITOMAT.CFG", std::ios::binary);
    out << "1\r\n2\r\n3\r\n4\r\n";
    WriteLong(out, 'x');
    out << "\r\n6\r\n-1\r\n";
  }
  // Joining with an empty name leaves a slash at the end of the directory.
  setenv("ZMT_ROM", (Dir() / "").c_str(), 1);
  // Taken after the file is written: the peak never falls within a process, so the growth counts
  // only what reading adds above it.
  const long peak_before = bench_support::PeakRssKb();
  for (auto _ : state) {
    lister::ResetState();
    lister::ReadConfig();
  }
  // The seventh value, -1, comes out right only if reading went past the long line to its true
  // end.
  if (lister::ConfigValue5 != 0 || lister::ConfigValue7 != -1) state.SkipWithError("misread");
  state.SetBytesProcessed(state.iterations() * kItemBytes);
  bench_support::CountPeakMemory(state, peak_before);
  std::filesystem::remove(Dir() / "ZEITOMAT.CFG");
}

void BM_ReadJobItemsOfOneGiB(benchmark::State& state) {
  const std::filesystem::path path = Dir() / "ZMT_PRGM.CFG";
  {
    std::ofstream out(path, std::ios::binary);
    out << "C:\\";
    WriteLong(out, 'd');
    out << ",echo job\r\n";
  }
  const long peak_before = bench_support::PeakRssKb();
  std::string command;
  for (auto _ : state) {
    dos::OpenFile(path.string(), 1, dos::FileMode::Read);
    // The directory item is read only to get past it; the next call then returns the command.
    benchmark::DoNotOptimize(dos::ReadItemText(1));
    command = dos::ReadItemText(1);
    dos::CloseFile(1);
  }
  if (command != "echo job") state.SkipWithError("misread");
  state.SetBytesProcessed(state.iterations() * kItemBytes);
  bench_support::CountPeakMemory(state, peak_before);
  std::filesystem::remove(path);
}

BENCHMARK(BM_ReadConfigWithLine5OfOneGiB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadJobItemsOfOneGiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
