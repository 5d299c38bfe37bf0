// The journey of levels 1 to 12 again, in child processes on one data folder, each level's run killed
// (SIGKILL) at a random moment of its play and started again: the killed run left on disk the store as
// of its last whole frame or of the frame it was killed in (never less), and every run, killed or
// not, started on the title. The run after each kill plays the level to its result, and its stored
// values follow from the store it found and the level's figures (as in Journey_test).
//
// Each level is first played by a reference child on a copy of the folder, unkilled: the game is
// deterministic (fixed frame step, seed and clock), so the reference's store after each frame is the
// killed run's too, and its play time sets the range the kill moment is drawn from. The kill seed
// comes from RH_JOURNEY_KILL_SEED when set, else from the random device; it is printed.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "AppDelegate.h"
#include "JourneyFixture.h"
#include "JourneyReport.h"
#include "SplashScreen.h"
#include "support/ChildProcess.h"
#include "engine/storage/StoreFile.h"
#include "engine/storage/UserDefault.h"

namespace journey_test {
namespace {

namespace fs = std::filesystem;
constexpr const char* kChildFilter = "--gtest_filter=JourneyFixture.ChildRun";
constexpr std::time_t kFirstClock = 1773489600;  // 2026-03-14 12:00 UTC, the fixture's time

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// One child run: launches the game on the data folder, expects the title first, goes to the map and
// plays its level to the result (up to three tries), checking the stored values after each.
TEST_F(JourneyFixture, ChildRun) {
  const std::string dir = environment("RH_JOURNEY_DIR");
  if (dir.empty()) GTEST_SKIP() << "runs only as a child process of KilledAtARandomMomentOfEachLevel";
  const int level = std::stoi(environment("RH_JOURNEY_LEVEL"));
  engine::Clock::instance().setNow(static_cast<std::time_t>(std::stoll(environment("RH_JOURNEY_CLOCK"))));
  engine::UserDefault::getInstance().open((fs::path(dir) / engine::UserDefault::kFileName).string());
  ReportWriter report(environment("RH_JOURNEY_REPORT"));
  long frame = 0;
  // Every save replaces the store file (a new file renamed over the old): a new inode or time is a
  // new store on disk, reported as the frame's.
  const std::string storePath = engine::UserDefault::getInstance().path();
  struct stat lastFile {};
  afterFrame = [&] {
    ++frame;
    struct stat file {};
    if (stat(storePath.c_str(), &file) != 0) return;
    if (file.st_ino == lastFile.st_ino && file.st_mtim.tv_sec == lastFile.st_mtim.tv_sec &&
        file.st_mtim.tv_nsec == lastFile.st_mtim.tv_nsec && file.st_size == lastFile.st_size)
      return;
    lastFile = file;
    report.frame(frame, fileBytes(storePath));
  };

  AppDelegate app;
  ASSERT_TRUE(app.launch());
  playFrames(kStep);
  ASSERT_NE(JourneyPlayer::front<SplashScreen>(), nullptr) << "the game starts with the splash";
  JourneyPlayer player = makePlayer();
  ASSERT_TRUE(player.waitFor([] { return JourneyPlayer::front<SplashScreen>() == nullptr; }, 5.0));
  ASSERT_NE(JourneyPlayer::front<MainScreen>(), nullptr) << "the splash hands over to the title";
  report.mark("title");
  ASSERT_TRUE(player.titleToMap()) << player.failure();
  for (int attempt = 1;; ++attempt) {
    ASSERT_LE(attempt, 3) << "the careful player lost level " << level << " three times";
    const StoredValues before = StoredValues::read(kLevels);
    const auto started = std::chrono::steady_clock::now();
    const LevelRecord record = playLevel(player, level, [&] { report.mark("playing"); });
    ASSERT_TRUE(record.finished) << player.failure();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.mark("played " + std::to_string(wall));
    const StoredValues stored = StoredValues::read(kLevels);
    const StoredValues expected = before.after(record);
    EXPECT_EQ(stored, expected) << "stored " << stored.describe() << "\nexpected " << expected.describe();
    std::printf("[journey child] level %2d attempt %d: %s\n", level, attempt, record.describe().c_str());
    if (record.won) break;
  }
  report.mark("clock " + std::to_string(engine::Clock::instance().now()));
  report.mark("done");
}

engine::StoreFile::Entries entriesOf(const std::string& bytes, std::string& error) {
  if (bytes.empty()) return {};
  return engine::StoreFile::decode(bytes, error).value_or(engine::StoreFile::Entries{});
}

// The keys stored before the kill's frame (the same in the store of the last whole frame and in the one
// the kill's frame would have ended with) that the store on disk lost or changed. A key the kill's frame
// wrote may hold any value that frame gave it on the way.
std::vector<std::string> lostKeys(const std::string& disk, const std::string& last, const std::string& next,
                                  std::string& error) {
  const auto onDisk = entriesOf(disk, error);
  const auto before = entriesOf(last, error);
  const auto after = entriesOf(next, error);
  std::vector<std::string> lost;
  for (const auto& [key, value] : before) {
    const auto later = after.find(key);
    if (later == after.end() || later->second != value) continue;
    const auto kept = onDisk.find(key);
    if (kept == onDisk.end() || kept->second != value) lost.push_back(key);
  }
  return lost;
}

std::string storeIn(const fs::path& dir) { return fileBytes((dir / engine::UserDefault::kFileName).string()); }

struct ChildRun {
  test_support::ChildResult result;
  Report report;
};

class JourneyKill : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = fs::temp_directory_path() / ("rh-journey-" + std::to_string(getpid()));
    fs::remove_all(_root);
    fs::create_directories(_root / "data");
  }
  void TearDown() override { fs::remove_all(_root); }

  test_support::RunningChild start(const fs::path& dir, int level, const fs::path& report) {
    fs::remove(report);
    return test_support::startChildProcess(
        "/proc/self/exe", {kChildFilter},
        {"RH_JOURNEY_DIR=" + dir.string(), "RH_JOURNEY_LEVEL=" + std::to_string(level),
         "RH_JOURNEY_CLOCK=" + std::to_string(_clock), "RH_JOURNEY_REPORT=" + report.string()});
  }

  fs::path _root;
  std::time_t _clock = kFirstClock;
};

// Under AddressSanitizer each child run is several times slower: the journey stops after four levels
// there, and the release build plays all twelve.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKilledLevels = 4;
#else
constexpr int kKilledLevels = kJourneyLevels;
#endif

TEST_F(JourneyKill, KilledAtARandomMomentOfEachLevel) {
  const std::string seedText = environment("RH_JOURNEY_KILL_SEED");
  const unsigned seed = seedText.empty() ? std::random_device{}() : static_cast<unsigned>(std::stoul(seedText));
  std::printf("[journey kill] seed %u (RH_JOURNEY_KILL_SEED=%u repeats it)\n", seed, seed);
  std::mt19937 random(seed);
  const fs::path data = _root / "data";
  for (int level = 1; level <= kKilledLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string before = storeIn(data);

    // The reference run, on a copy.
    const fs::path copy = _root / "reference";
    fs::remove_all(copy);
    fs::copy(data, copy, fs::copy_options::recursive);
    test_support::RunningChild reference = start(copy, level, _root / "reference.report");
    const test_support::ChildResult referenceResult = test_support::finishChildProcess(reference);
    ASSERT_EQ(referenceResult.exitCode, 0) << referenceResult.output;
    const Report referenceReport = Report::read((_root / "reference.report").string());
    const double playSeconds = std::stod(referenceReport.markValue("played"));

    // The killed run: the kill lands at a random moment of the level's play.
    test_support::RunningChild killed = start(data, level, _root / "killed.report");
    bool playing = false;
    for (int wait = 0; wait < 3000 && !playing; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::ifstream in(_root / "killed.report");
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      playing = text.find("mark playing\nend\n") != std::string::npos;
    }
    ASSERT_TRUE(playing) << "the killed run never reached the level's play";
    std::this_thread::sleep_for(std::chrono::duration<double>(
        std::uniform_real_distribution<double>(0.0, 0.8 * playSeconds)(random)));
    const test_support::ChildResult killedResult = test_support::finishChildProcess(killed, SIGKILL);
    const Report killedReport = Report::read((_root / "killed.report").string());
    EXPECT_TRUE(killedReport.hasMark("title")) << "the killed run started on the title";
    const long lastFrame = killedReport.frames.empty() ? 0 : killedReport.frames.back().first;
    const std::string onDisk = storeIn(data);
    // The frames after the last reported one that changed nothing leave the same store; the next
    // reported frame of the reference is the one the kill may have caught mid-way.
    const std::string last = referenceReport.storeAt(lastFrame, before);
    long nextFrame = lastFrame;
    for (const auto& [f, contents] : referenceReport.frames) {
      if (f > lastFrame) {
        nextFrame = f;
        break;
      }
    }
    const std::string next = referenceReport.storeAt(nextFrame, before);
    EXPECT_EQ(killedReport.storeAt(lastFrame, before), last) << "the killed run played as the reference did";
    std::string error;
    const std::vector<std::string> lost = lostKeys(onDisk, last, next, error);
    EXPECT_EQ(error, "") << "a store file that does not decode";
    EXPECT_TRUE(lost.empty()) << "the store on disk after the kill lost " << lost.size() << " key(s) stored by frame "
                              << lastFrame << ", the first " << (lost.empty() ? "" : lost.front());
    const bool whole = onDisk == last || onDisk == next;
    std::printf("[journey kill] level %2d killed %s after frame %ld (%.2f game s): the store on disk is %s\n", level,
                killedResult.exitCode == 128 + SIGKILL ? "by SIGKILL" : "late (the run had ended)", lastFrame,
                static_cast<double>(lastFrame) / 60.0,
                whole ? (onDisk == last ? "the last whole frame's" : "the kill frame's")
                      : "one saved part way through the kill's frame");

    // Started again on the same folder: the title, then the level to its result.
    test_support::RunningChild again = start(data, level, _root / "again.report");
    const test_support::ChildResult againResult = test_support::finishChildProcess(again);
    ASSERT_EQ(againResult.exitCode, 0) << againResult.output;
    const Report againReport = Report::read((_root / "again.report").string());
    ASSERT_TRUE(againReport.hasMark("title"));
    ASSERT_TRUE(againReport.hasMark("done"));
    _clock = static_cast<std::time_t>(std::stoll(againReport.markValue("clock")));
  }
}

}  // namespace
}  // namespace journey_test
