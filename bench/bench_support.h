#pragma once
// What the benchmark programs share: a scratch directory for their files, the shown file
// opened as start-up leaves it, and the peak memory of the run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/files.h"
#include "lister/line_index.h"
#include "lister/state.h"

namespace bench_support {

// A fresh directory under /tmp, removed with everything in it at the end.
class ScratchDir {
 public:
  explicit ScratchDir(std::string_view name) {
    std::string pattern = "/tmp/zmt-" + std::string(name) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The shown file as start-up leaves it: open, indexed, the page at line 1.
inline void OpenShownFile(const std::filesystem::path& path) {
  lister::ResetState();
  lister::CreateLineIndex();
  lister::FileNumber = dos::NextFreeFileNumber();
  dos::OpenFile(path.string(), lister::FileNumber, dos::FileMode::Read);
  lister::LoadLineIndex();
}

inline long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The peak memory of the whole run, and how much it grew since `peak_before` (PeakRssKb()
// before the timed loop).
inline void CountPeakMemory(benchmark::State& state, long peak_before) {
  state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
  state.counters["rss_growth_kb"] = static_cast<double>(PeakRssKb() - peak_before);
}

}  // namespace bench_support
