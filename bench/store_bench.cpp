// Cost of saving the key-value store: the write (serialise, write a temporary file, rename) that runs
// on every flush, and apart from it the fsync that runs at most once a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/StoreFile.h"
#include "engine/storage/UserDefault.h"

namespace {

// The `i % 5` switch below splits these into 400 entries of each of the five value types.
constexpr int kKeys = 2000;

// A store shaped like a game's: ints, bools, floats, doubles and short strings under short keys.
engine::StoreFile::Entries sampleEntries() {
  engine::StoreFile::Entries entries;
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "LevelProgress_" + std::to_string(i);
    // The type follows from the index, so every run saves the same data: i = 6 takes case 1 and
    // stores true (6 % 3 is 0), i = 7 takes case 2 and stores 1.0f.
    switch (i % 5) {
      case 0: entries.emplace(key, i * 37); break;
      case 1: entries.emplace(key, i % 3 == 0); break;
      case 2: entries.emplace(key, static_cast<float>(i) / 7.0f); break;
      case 3: entries.emplace(key, i * 1.5e-3); break;
      default: entries.emplace(key, "item-" + std::to_string(i * 11)); break;
    }
  }
  return entries;
}

void fillStore(engine::UserDefault& store) {
  for (const auto& [key, value] : sampleEntries()) {
    std::visit(
        [&, k = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Exact type matches, with no conversions, keep a bool out of the int setter. `T` has to
          // be decayed first: `v` is a const reference, and without that every value would fall
          // through to the string branch.
          if constexpr (std::is_same_v<T, int>) store.setIntegerForKey(k, v);
          else if constexpr (std::is_same_v<T, float>) store.setFloatForKey(k, v);
          else if constexpr (std::is_same_v<T, double>) store.setDoubleForKey(k, v);
          else if constexpr (std::is_same_v<T, bool>) store.setBoolForKey(k, v);
          else store.setStringForKey(k, v);
        },
        value);
  }
}

class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-bench-XXXXXX").string();
    // `mkdtemp` replaces the X's in the buffer it is given, so `pattern` holds the real folder
    // name only after the call succeeds.
    if (mkdtemp(pattern.data())) _folder = pattern;
  }
  ~StoreFolder() {
    std::error_code ignored;
    // The `error_code` overload reports a failed removal without throwing, which matters in a
    // destructor.
    std::filesystem::remove_all(_folder, ignored);
  }
  std::string path() const { return _folder + "/UserDefault.store"; }

 private:
  std::string _folder;
};

void BM_StoreEncode2000Keys(benchmark::State& state) {
  // Built once outside the loop, so that only the encoding is timed.
  const engine::StoreFile::Entries entries = sampleEntries();
  for (auto _ : state) benchmark::DoNotOptimize(engine::StoreFile::encode(entries));
}
BENCHMARK(BM_StoreEncode2000Keys)->Unit(benchmark::kMicrosecond);

void BM_StoreFlush2000Keys(benchmark::State& state) {
  StoreFolder folder;
  engine::UserDefault& store = engine::UserDefault::getInstance();
  store.open(folder.path());
  fillStore(store);
  int n = 0;
  for (auto _ : state) {
    // A new number each time gives every flush a changed value to write.
    store.setIntegerForKey("Changed", ++n);
    store.flush();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.path()));
  // Moves the store off the file while the folder still exists; `folder` deletes the directory
  // when the function returns.
  store.open("");
}
BENCHMARK(BM_StoreFlush2000Keys)->Unit(benchmark::kMicrosecond);

void BM_StoreSyncOnly(benchmark::State& state) {
  StoreFolder folder;
  engine::UserDefault& store = engine::UserDefault::getInstance();
  store.open(folder.path());
  fillStore(store);
  int n = 0;
  for (auto _ : state) {
    // The change and its flush are set-up for the sync and stay off the clock, which leaves only
    // `endFrame` measured.
    state.PauseTiming();
    store.setIntegerForKey("Changed", ++n);
    store.flush();
    state.ResumeTiming();
    store.endFrame();
  }
  store.open("");
}
// The fixed count replaces the library's own choice, which looks at timed work only and would not
// see the cost of the paused flushes.
BENCHMARK(BM_StoreSyncOnly)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
