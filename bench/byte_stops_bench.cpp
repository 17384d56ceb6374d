// The scans that loading passes each read buffer with, by kind, beside glibc's memchr for a CR:
// a buffer of 64 KiB (the channel's) with no stop in it, and one with a line end every 80
// bytes, scanned from one line end to the next as the line index is.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "dos/byte_stops.h"

namespace {

constexpr std::size_t kBuffer = 64 * 1024;
constexpr std::size_t kLine = 80;

const char* const kKindNames[] = {"plain", "SSE2", "AVX2"};

std::string Text(std::size_t line) {
  std::string text(kBuffer, 'x');
  for (std::size_t at = line - 1; at < text.size(); at += line) text[at] = '\r';
  return text;
}

// The scan from each stop on to the next, over the buffer.
template <class Scan>
std::size_t PassStops(std::string_view text, Scan scan) {
  std::size_t stops = 0;
  for (std::size_t at = 0; at < text.size(); ++stops) at += scan(text.substr(at)) + 1;
  return stops;
}

void Report(benchmark::State& state, std::string_view label) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBuffer));
  state.SetLabel(std::string(label));
}

void BM_FirstStop(benchmark::State& state) {
  const auto kind = static_cast<dos::ScanKind>(state.range(0));
  const std::string text = Text(state.range(1) == 0 ? kBuffer + 1 : kLine);
  if (!dos::ScanKindAvailable(kind)) {
    state.SkipWithError("not on this CPU");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(PassStops(text, [&](std::string_view data) {
      return dos::FirstStopBy(kind, data, dos::StopBytes::CrOrEndOfText);
    }));
  }
  Report(state, kKindNames[state.range(0)]);
}

void BM_Memchr(benchmark::State& state) {
  const std::string text = Text(state.range(0) == 0 ? kBuffer + 1 : kLine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PassStops(text, [](std::string_view data) {
      const void* found = std::memchr(data.data(), '\r', data.size());
      return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data.data())
                   : data.size();
    }));
  }
  Report(state, "memchr");
}

// Second argument: 0 for no stop in the buffer, 1 for a line end every 80 bytes.
BENCHMARK(BM_FirstStop)->ArgsProduct({{0, 1, 2}, {0, 1}});
BENCHMARK(BM_Memchr)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
