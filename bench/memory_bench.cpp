// Peak resident memory of the desktop runner over a 60 s level-1 run (the start popup's Play tapped,
// the ticket hall played), measured the way /usr/bin/time -v reports it: headless, and in a window
// under a virtual X display (xvfb-run), with the Java VM running when a JDK is installed. Each
// figure is one run; the benchmark's time is the run's wall-clock time.
//
//   build/release/bench/memory_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

constexpr const char* kTime = "/usr/bin/time";
constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";
constexpr const char* kRunSeconds = "60";
// The start popup is up by 4 s; its Play button starts level 1.
constexpr const char* kPlayScript = "4.5 tap 400 174\n";

bool isProgram(const char* path) { return ::access(path, X_OK) == 0; }

// Runs the runner under /usr/bin/time -v (inside xvfb-run for a window) from a first launch and
// reports its peak resident set in megabytes.
void measure(benchmark::State& state, bool headless) {
  if (std::string(RH_RUNNER).empty()) {
    state.SkipWithError("the desktop runner is not built");
    return;
  }
  if (!isProgram(kTime)) {
    state.SkipWithError("/usr/bin/time is not installed");
    return;
  }
  if (!headless && !isProgram(kXvfbRun)) {
    state.SkipWithError("xvfb-run is not installed");
    return;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rh_memory_bench_" + std::to_string(::getpid()));
  double peakMegabytes = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "play.txt") << kPlayScript;
    std::vector<std::string> command = {"-v", RH_RUNNER, "--seconds", kRunSeconds, "--data-dir", (folder / "data").string(),
                                        "--script", (folder / "play.txt").string()};
    if (headless) command.insert(command.begin() + 2, "--headless");
    std::string program = kTime;
    if (!headless) {
      command.insert(command.begin(), {"-a", "-s", "-screen 0 1280x720x24", kTime});
      program = kXvfbRun;
    }
    const test_support::ChildResult result = test_support::runJvmChildProcess(program, command);
    std::smatch peak;
    if (result.exitCode != 0 || !std::regex_search(result.output, peak, std::regex("Maximum resident set size \\(kbytes\\): (\\d+)"))) {
      state.SkipWithError(("the run failed (exit " + std::to_string(result.exitCode) + ")").c_str());
      break;
    }
    peakMegabytes = std::stod(peak[1].str()) / 1024.0;
  }
  std::filesystem::remove_all(folder);
  state.counters["peak_MB"] = peakMegabytes;
}

void BM_PeakResidentHeadless(benchmark::State& state) { measure(state, true); }
BENCHMARK(BM_PeakResidentHeadless)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PeakResidentInAWindow(benchmark::State& state) { measure(state, false); }
BENCHMARK(BM_PeakResidentInAWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
