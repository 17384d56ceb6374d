// The search beside `grep -c -F -i` on the same 98 MB file of 32766 lines of 3000 bytes, and
// the search through one line of 200 MB, whose peak memory must not follow the line; the same
// line crafted so that nearly every place starts a long partial match costs no more than twice
// the ordinary one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "dos/files.h"
#include "lister/line_index.h"
#include "lister/line_matcher.h"
#include "lister/search.h"
#include "lister/state.h"
#include "support/virtual_terminal.h"

extern char** environ;

namespace {

constexpr int kLines = 32766;
constexpr std::size_t kLineLength = 2998;  // with CR LF 3000 bytes: 98.3 MB
constexpr std::int64_t kSingleLineBytes = 200LL << 20;
// A line read from its start comes in pieces of 4, 8, 16 and 32 KiB, then 64 KiB each: one
// ends 4 KiB before 100 MiB. The text starts 4 bytes in front of that, so it straddles two.
constexpr std::int64_t kStraddleOffset = (100LL << 20) - 4096 - 4;

constexpr const char* kAbsentLong = "Zeitmaschine";
constexpr const char* kAbsentShort = "Quiz";
constexpr const char* kStraddling = "Stecknadel";
// a x 59 + b, repeated, searched for a x 60.
constexpr std::size_t kCraftedPeriod = 60;
const std::int64_t kStraddleEnd =
    kStraddleOffset + static_cast<std::int64_t>(std::strlen(kStraddling));

// Words of a calendar's notes; none holds the searched texts.
const char* const kWords[] = {"Termin",   "Kalender", "Woche",   "Montag",  "Datei",  "Liste",
                              "Zeile",    "Drucker",  "heute",   "morgen",  "Urlaub", "Arzt",
                              "Einkauf",  "Rechnung", "Telefon", "Adresse", "NOTIZ",  "Aufgabe",
                              "erledigt", "offen",    "wichtig", "Jahr",    "Monat",  "Tag",
                              "Stunde",   "und",      "der",     "die",     "das",    "mit"};

class WordSource {
 public:
  // Appends words and blanks up to exactly `length` bytes.
  void Fill(std::string& out, std::size_t length) {
    const std::size_t end = out.size() + length;
    while (out.size() < end) {
      state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
      out += kWords[(state_ >> 33) % std::size(kWords)];
      out += ' ';
    }
    out.resize(end);
  }

 private:
  std::uint64_t state_ = 42;
};

struct BenchFiles {
  bench_support::ScratchDir dir{"search-bench"};
  std::filesystem::path lines = dir / "LINES.TXT";
  std::filesystem::path single_line = dir / "ONELINE.TXT";
  std::filesystem::path crafted_line = dir / "CRAFTED.TXT";

  BenchFiles() {
    WordSource words;

    std::ofstream out(lines, std::ios::binary);
    std::string line;
    for (int n = 0; n < kLines; ++n) {
      line.clear();
      words.Fill(line, kLineLength);
      line += "\r\n";
      out << line;
    }
    out.close();

    std::ofstream one(single_line, std::ios::binary);
    std::string chunk;
    for (std::int64_t written = 0; written < kSingleLineBytes;) {
      chunk.clear();
      std::int64_t size = std::min<std::int64_t>(1 << 20, kSingleLineBytes - written);
      if (written <= kStraddleOffset && kStraddleOffset < written + size) {
        words.Fill(chunk, static_cast<std::size_t>(kStraddleOffset - written));
        chunk += kStraddling;
        size = static_cast<std::int64_t>(chunk.size());
      } else {
        words.Fill(chunk, static_cast<std::size_t>(size));
      }
      one << chunk;
      written += size;
    }
    one << "\r\n";

    std::string period(kCraftedPeriod - 1, 'a');
    period += 'b';
    std::string block;
    while (block.size() < (1 << 20)) block += period;
    std::ofstream crafted(crafted_line, std::ios::binary);
    for (std::int64_t written = 0; written < kSingleLineBytes;) {
      crafted << block;
      written += static_cast<std::int64_t>(block.size());
    }
    crafted << "\r\n";
  }
};

BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

// Searches from line 1 through the whole file, polling as the search does.
void RunScans(benchmark::State& state, const std::filesystem::path& path, const char* text,
              lister::ScanResult expected, std::int64_t bytes) {
  // Polls find no key; the script is never used up.
  console::VirtualTerminal terminal(false, std::numeric_limits<int>::max());
  bench_support::OpenShownFile(path);
  const std::string upper = lister::UpperCase(text);
  const long peak_before = bench_support::PeakRssKb();
  for (auto _ : state) {
    lister::TopLine = 1;
    if (lister::ScanFromTopLine(upper) != expected) {
      state.SkipWithError("unexpected search result");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  bench_support::CountPeakMemory(state, peak_before);
  dos::CloseFile(lister::FileNumber);
}

constexpr std::int64_t kLinesBytes = static_cast<std::int64_t>(kLines) * (kLineLength + 2);

void BM_SearchNothingFoundInLines(benchmark::State& state) {
  const char* text = state.range(0) == 0 ? kAbsentLong : kAbsentShort;
  state.SetLabel(text);
  RunScans(state, Files().lines, text, lister::ScanResult::NotFound, kLinesBytes);
}

// grep as a child process, its count to /dev/null.
void BM_GrepCountFixedIgnoreCase(benchmark::State& state) {
  const char* text = state.range(0) == 0 ? kAbsentLong : kAbsentShort;
  const std::string locale = state.range(1) == 0 ? "LC_ALL=C" : "LC_ALL=C.UTF-8";
  state.SetLabel(std::string(text) + " " + locale);
  const std::string path = Files().lines.string();
  std::vector<std::string> environment{locale};
  for (char** entry = environ; *entry; ++entry) {
    if (std::string_view(*entry).rfind("LC_ALL=", 0) != 0) environment.emplace_back(*entry);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{"grep", "-c", "-F", "-i", text, path};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("grep cannot be started");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 1: no line matched, as wanted.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
      state.SkipWithError("grep did not report zero matches");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(state.iterations() * kLinesBytes);
}

void BM_SearchNothingFoundInOneLine(benchmark::State& state) {
  RunScans(state, Files().single_line, kAbsentLong, lister::ScanResult::NotFound, kSingleLineBytes);
}

void BM_SearchNothingFoundInACraftedLine(benchmark::State& state) {
  const std::string text(kCraftedPeriod, 'a');
  RunScans(state, Files().crafted_line, text.c_str(), lister::ScanResult::NotFound,
           kSingleLineBytes);
}

// Records whether a read boundary falls inside the straddling text.
class PieceProbe final : public dos::LineConsumer {
 public:
  void Start() override { offset_ = 0; }
  bool Take(std::string_view piece) override {
    offset_ += static_cast<std::int64_t>(piece.size());
    if (offset_ > kStraddleOffset && offset_ < kStraddleEnd) straddled = true;
    return offset_ < kStraddleEnd;
  }
  bool straddled = false;

 private:
  std::int64_t offset_ = 0;
};

void BM_SearchFoundStraddlingPiecesOfOneLine(benchmark::State& state) {
  {
    bench_support::OpenShownFile(Files().single_line);
    lister::PositionAtLine(1);
    PieceProbe probe;
    dos::ReadLine(lister::FileNumber, probe);
    dos::CloseFile(lister::FileNumber);
    if (!probe.straddled) {
      state.SkipWithError("the text does not straddle two pieces");
      return;
    }
  }
  RunScans(state, Files().single_line, kStraddling, lister::ScanResult::Found, kStraddleEnd);
}

BENCHMARK(BM_SearchNothingFoundInLines)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GrepCountFixedIgnoreCase)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SearchNothingFoundInOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchNothingFoundInACraftedLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchFoundStraddlingPiecesOfOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
