// The desktop runner headless, in process: game time, screenshots, scripted touches and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/sdl/DesktopRunner.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/LaunchArguments.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

namespace engine {
namespace {

// Counts frames and records the touches it gets, in design units.
class RecordingApp : public Application {
 public:
  int frames = 0;
  std::vector<Vec2> began, ended;

  bool applicationDidFinishLaunching() override {
    Director* director = Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(1136, 640, ResolutionPolicy::EXACT_FIT);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(10, 200, 30, 255)));
    scene->schedule([this](float) { ++frames; }, "count");
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so the end of the same tap is delivered to onTouchEnded as
    // well; after false the ended list would stay empty.
    listener->onTouchBegan = [this](Touch* t, Event*) {
      began.push_back(t->getLocation());
      return true;
    };
    listener->onTouchEnded = [this](Touch* t, Event*) { ended.push_back(t->getLocation()); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director->runWithScene(scene);
    return true;
  }
};

// Counts its launches in the store.
class CountingApp : public RecordingApp {
 public:
  bool applicationDidFinishLaunching() override {
    UserDefault& store = UserDefault::getInstance();
    // A key not yet stored reads as 0, so the first launch writes 1 and the second reads that 1
    // and writes 2.
    store.setIntegerForKey("launches", store.getIntegerForKey("launches") + 1);
    store.flush();
    return RecordingApp::applicationDidFinishLaunching();
  }
};

// Gives each test its own folder, named after the test, and runs the desktop runner in process
// with its data directory inside that folder.
class DesktopRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("rh_runner_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int run(std::vector<std::string> args) { return runWith(app, std::move(args)); }
  int runWith(Application& game, std::vector<std::string> args) {
    // args is a copy, so the caller's list is untouched. "runner" becomes argv[0], the name the
    // expected error lines begin with.
    args.insert(args.begin(), "runner");
    // Appending this after the test's own arguments means a trailing --seconds is followed by
    // --data-dir, and the run must still report a missing value instead of taking the option as
    // one.
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the list must be complete by now; a later
    // insert could move the strings and leave argv dangling.
    for (std::string& a : args) argv.push_back(a.data());
    DesktopHooks hooks;
    // Declares --level as an option of the game, so the runner accepts it; the first test then
    // reads its value back through LaunchArguments.
    hooks.gameOptions = {{"--level", "N", "the level to open", nullptr}};
    return runDesktop(game, static_cast<int>(argv.size()), argv.data(), "", hooks);
  }

  std::filesystem::path dir;
  RecordingApp app;
};

TEST_F(DesktopRunnerTest, HeadlessRunsItsGameSecondsTakesShotsAndPlaysTheScript) {
  const auto script = dir / "taps.script";
  std::ofstream(script) << "0.25 tap 100 600\n";
  // SetUp creates just the test folder, so the shots folder has to be made by the run itself.
  const auto shot = dir / "shots" / "half.png";
  EXPECT_EQ(run({"--headless", "--seconds", "1", "--screenshot", "0.5:" + shot.string(), "--script",
                 script.string(), "--level", "7"}),
            0);
  // One second of game time at 60 frames a second is 60 frames, with one more or less allowed at
  // the ends.
  EXPECT_NEAR(app.frames, 60, 1);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  ASSERT_EQ(app.began.size(), 1u);
  EXPECT_TRUE(app.began[0].equals({100, 600}, 0.01f));
  EXPECT_EQ(app.ended.size(), 1u);
  EXPECT_EQ(LaunchArguments::valueOf("--level"), "7");
  EXPECT_TRUE(std::filesystem::exists(dir / "data"));
  EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);  // the run was torn down
}

TEST_F(DesktopRunnerTest, AScreenshotTheRunNeverReachesFailsTheRun) {
  LogCapture log;
  EXPECT_EQ(run({"--headless", "--seconds", "0.5", "--screenshot", "2:" + (dir / "late.png").string()}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
  EXPECT_TRUE(log.contains("no screenshot"));
}

TEST_F(DesktopRunnerTest, BadCommandLineOrScriptIsExitCodeTwoWithOneLineAndLaunchesNothing) {
  std::filesystem::create_directories(dir / "folder.script");
  std::ofstream(dir / "bad.script") << "1 tap 5 5\n2 tap 1e30 5\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {"seconds without a value", {"--headless", "--seconds"}, "runner: --seconds needs a value\n"},
      {"unknown option", {"--headless", "--frames", "3"}, "runner: unknown option '--frames' (--help lists the options)\n"},
      {"script is a folder", {"--headless", "--script", (dir / "folder.script").string()},
       "runner: --script " + (dir / "folder.script").string() + ": a folder, not a file\n"},
      {"script is missing", {"--headless", "--script", (dir / "none.script").string()},
       "runner: --script " + (dir / "none.script").string() + ": No such file or directory\n"},
      {"script line out of range", {"--headless", "--script", (dir / "bad.script").string()},
       "runner: --script " + (dir / "bad.script").string() + ": line 2: a point out of range: '2 tap 1e30 5'\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.args), 2) << c.name;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.name;
  }
  // The cases share one app, so a single frame run by one of them would show here.
  EXPECT_EQ(app.frames, 0);
}

TEST_F(DesktopRunnerTest, DebugLinesReachStandardErrorOnlyWithVerbose) {
  class ChattyApp : public RecordingApp {
   public:
    bool applicationDidFinishLaunching() override {
      log("a debug line");
      logTagged(LogPriority::Info, "chatty", "an info line");
      return RecordingApp::applicationDidFinishLaunching();
    }
  };
  for (const bool verbose : {false, true}) {
    ChattyApp game;
    std::vector<std::string> args = {"--headless", "--seconds", "0.1"};
    if (verbose) args.push_back("--verbose");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runWith(game, args), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Comparing with verbose checks both ways at once: the debug line must be absent from the
    // plain run and present in the verbose one, while the info line must appear in both.
    EXPECT_EQ(err.find("a debug line") != std::string::npos, verbose) << err;
    EXPECT_NE(err.find("[chatty] an info line"), std::string::npos) << err;
  }
}

TEST_F(DesktopRunnerTest, AFolderAtTheStoresPathIsSetAsideAndEveryRunSaves) {
  // A folder with the store's file name blocks the file. The first run moves it aside and logs
  // that once; the second finds a usable store, so its count is 0.
  std::filesystem::create_directories(dir / "data" / UserDefault::kFileName);
  for (int launch = 1; launch <= 2; ++launch) {
    CountingApp game;
    LogCapture log;
    EXPECT_EQ(runWith(game, {"--headless", "--seconds", "0.1"}), 0) << "run " << launch;
    EXPECT_FALSE(log.contains("cannot save")) << "run " << launch;
    EXPECT_EQ(log.count("moved aside"), launch == 1 ? 1u : 0u) << "run " << launch;
    // Opening the saved file again takes the count from disk: 1 after the first run, 2 after the
    // second.
    UserDefault::getInstance().open((dir / "data" / UserDefault::kFileName).string());
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("launches"), launch);
    UserDefault::getInstance().open("");
  }
}

TEST_F(DesktopRunnerTest, AStoreThatCannotBeSavedByTheEndFailsTheRun) {
  // The game moves its store under a regular file, where no save can ever land.
  class UnsavableApp : public RecordingApp {
   public:
    std::string storePath;
    bool applicationDidFinishLaunching() override {
      // The store is a shared singleton, so opening another path in here changes the one the
      // runner has to save at the end.
      UserDefault::getInstance().open(storePath);
      UserDefault::getInstance().setIntegerForKey("progress", 1);
      UserDefault::getInstance().flush();
      return RecordingApp::applicationDidFinishLaunching();
    }
  } game;
  // A path below a regular file can't be created, whatever the permissions, so the save fails even
  // for a privileged user.
  std::ofstream(dir / "plain") << "x";
  game.storePath = (dir / "plain" / "store").string();
  LogCapture log;
  EXPECT_EQ(runWith(game, {"--headless", "--seconds", "0.1"}), 1);
  EXPECT_TRUE(log.contains("not saved"));
  UserDefault::getInstance().open("");
}

}  // namespace
}  // namespace engine
