#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/LogCapture.h"
#include "engine/storage/UserDefault.h"
#include "StoreTestFolder.h"

using engine::UserDefault;

namespace {

constexpr int kKeys = 40;
constexpr int kMaxMicrosecondsBeforeKill = 4000;

// A long run is made from the environment, without editing the test:
//   RH_STORE_KILLS=10000 RH_STORE_KILL_SEED=7 build/rel/tests/engine_storage_tests --gtest_filter='StoreDurability*'
unsigned long fromEnvironment(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || errno != 0 || text[0] == '-') {
    ADD_FAILURE() << name << " wants a whole number, not '" << text << "'";
    return fallback;
  }
  return value;
}

std::string keyName(int i) { return "key " + std::to_string(i); }

// The string grows and shrinks with the generation, so a torn write would show as a wrong length.
std::string payloadFor(int generation) { return std::string(static_cast<std::size_t>(generation % 97), 'p'); }

// Runs in the child: continues from the generation on disk and writes every key of each new generation,
// flushing after each; tells the parent through `ready` once the first is on disk; never returns.
[[noreturn]] void writeGenerationsForever(const std::string& path, int ready) {
  UserDefault& store = UserDefault::getInstance();
  store.open(path);
  for (int generation = store.getIntegerForKey("generation") + 1;; ++generation) {
    store.setIntegerForKey("generation", generation);
    for (int i = 0; i < kKeys; ++i) {
      if (i % 2 == 0) {
        store.setIntegerForKey(keyName(i), generation);
      } else {
        store.setStringForKey(keyName(i), std::to_string(generation) + ":" + payloadFor(generation));
      }
    }
    store.flush();
    if (ready >= 0) {
      const char byte = 1;
      (void)!write(ready, &byte, 1);
      close(ready);
      ready = -1;
    }
    if (generation % 8 == 0) store.endFrame();
  }
}

class StoreDurabilityTest : public StoreTestFolder {};

}  // namespace

TEST_F(StoreDurabilityTest, KilledWritersLeaveTheOldOrTheNewStore) {
  const std::string path = file("UserDefault.store");
  UserDefault& store = UserDefault::getInstance();
  const unsigned long kills = fromEnvironment("RH_STORE_KILLS", 200);
  const unsigned long seed = fromEnvironment("RH_STORE_KILL_SEED", 20260329u);
  std::cout << "[ kills    ] " << kills << " kills, timing seed " << seed << "\n";
  std::mt19937 timing(static_cast<std::mt19937::result_type>(seed));
  std::uniform_int_distribution<int> delay(0, kMaxMicrosecondsBeforeKill);
  engine::LogCapture capture;

  int lastGeneration = 0;
  for (unsigned long kill = 0; kill < kills; ++kill) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      writeGenerationsForever(path, ready[1]);
    }
    close(ready[1]);
    // The kill lands after the child's first flush, somewhere in the ones that follow.
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "kill " << kill << ": the writer never flushed";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(timing)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;

    store.open(path);
    const int generation = store.getIntegerForKey("generation");
    ASSERT_GT(generation, lastGeneration) << "kill " << kill << ": a flushed generation was lost";
    for (int i = 0; i < kKeys && generation > 0; ++i) {
      if (i % 2 == 0) {
        ASSERT_EQ(store.getIntegerForKey(keyName(i)), generation) << "kill " << kill << ", " << keyName(i);
      } else {
        ASSERT_EQ(store.getStringForKey(keyName(i)), std::to_string(generation) + ":" + payloadFor(generation))
            << "kill " << kill << ", " << keyName(i);
      }
    }
    lastGeneration = generation;
    store.open("");
  }
  EXPECT_TRUE(capture.lines().empty()) << "no store was ever found damaged: " << capture.lines().front().text;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}
