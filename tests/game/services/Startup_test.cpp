/*
 * Checks the start of the program: what a launch leaves in the store, the globals, the view and
 * the director, how the splash gives way to the main screen, and how sound follows the app into
 * the background and back. Set-up drops the sprite frames and the texture key, so what an earlier
 * case loaded cannot pass for the work of this launch. The cases that look at a screen run at
 * least one frame after launching.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AppDelegate.h"
#include "services/BridgeSettings.h"
#include "ServicesFixture.h"
#include "SplashScreen.h"
#include "menus/MainScreen.h"
#include "services/TextFormat.h"
#include "engine/platform/JniHelper.h"
#include "engine/director/View.h"
#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"

namespace {

class Startup : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureArchive::resetKey();
  }

  // The first layer of the running scene as T, or null.
  template <class T>
  T* screen() const {
    engine::Scene* scene = runningScene();
    // A missing or empty scene gives null, so the wait for the next screen can ask again after
    // every frame.
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

  // Launches and runs frames until the splash has handed over; the seconds that took.
  double launchAndWaitForHandOver() {
    EXPECT_TRUE(app.launch());
    step();
    EXPECT_NE(screen<SplashScreen>(), nullptr) << "the splash is the first scene";
    int frames = 0;
    // The limit of 600 frames ends the wait when the splash never hands over, so the run does not
    // hang and the caller's checks fail instead.
    while (!screen<MainScreen>() && frames < 600) {
      step();
      ++frames;
    }
    return frames * static_cast<double>(kStep);
  }

  engine::UserDefault& store() const { return engine::UserDefault::getInstance(); }

  AppDelegate app;
};

TEST_F(Startup, LaunchWritesItsKeysSetsItsGlobalsAndConfiguresTheDirector) {
  // The skipped lookup's log line shows when the tracker goes out, so no recorder stands in here.
  engine::JniHelper::setRecorder(nullptr);
  EXPECT_TRUE(app.launch());
  const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
  // Both lists run red, green, blue, alpha, depth, stencil, multisampling; comparing them whole
  // shows all seven values on a mismatch.
  EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                              attrs.stencilBits, attrs.multisamplingCount}),
            (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
  // Reading false alone could not tell a stored false from a key that was never written, so the
  // key itself is checked first.
  EXPECT_TRUE(store().hasKey("IsStartPOpupOpen"));
  EXPECT_FALSE(store().getBoolForKey("IsStartPOpupOpen"));
  EXPECT_EQ(store().getFloatForKey("AdScaleRatio"), 1.0f);
  EXPECT_EQ(store().getFloatForKey("Scale_Ratio"), 1.0f);
  EXPECT_TRUE(store().getBoolForKey("Ad_Gravity_Bottom"));
  EXPECT_TRUE(store().getBoolForKey("isInitData")) << "the first-run defaults ran";
  EXPECT_TRUE(isIphone5);
  EXPECT_EQ(I5_Width, 44);
  EXPECT_EQ(LeaderboardId, bridge_settings::kLeaderboardId);
  EXPECT_FALSE(towerPositions.empty()) << "the language dictionary is loaded";
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(view().getDesignResolutionSize().width, 1136.0f);
  EXPECT_EQ(view().getDesignResolutionSize().height, 640.0f);
  EXPECT_EQ(view().getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
  EXPECT_TRUE(logs->contains("Failed to find static method of setTrackerWithTrackingId"))
      << "the tracker goes to the analytics class, which this process has no VM for";
  // The tracker is handed over before the first-run defaults, which write the day's challenges.
  const auto lines = logs->lines();
  // Gives the index of the first log line that holds the fragment, or the number of lines when
  // none does.
  const auto lineOf = [&lines](const std::string& fragment) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.find(fragment) != std::string::npos) return i;
    }
    return lines.size();
  };
  // A missing challenge line would count as lines.size() and still come later than the tracker, so
  // the second check makes sure that it was really logged.
  EXPECT_LT(lineOf("setTrackerWithTrackingId"), lineOf("Daily Challenge user default"));
  EXPECT_LT(lineOf("Daily Challenge user default"), lines.size());
  step();
  SplashScreen* splash = screen<SplashScreen>();
  ASSERT_NE(splash, nullptr);
}

TEST_F(Startup, TheSplashHandsOverAfterOneSecondWithEveryAtlasLoaded) {
  const double seconds = launchAndWaitForHandOver();
  // Time is counted in whole frames and the first one after the launch is left out, so a
  // difference of one frame is allowed, with one per cent of a frame on top for rounding.
  EXPECT_NEAR(seconds, SplashScreen::kShowSeconds, kStep * 1.01) << "the splash shows for 1.0 s";
  ASSERT_NE(screen<MainScreen>(), nullptr);
  auto& cache = engine::SpriteFrameCache::getInstance();
  // The names come from the splash's own list, so an atlas added there is checked here without a
  // change.
  for (const char* atlas : SplashScreen::kAtlases) EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(atlas)) << atlas;
  EXPECT_EQ(frameCache, &cache);
  EXPECT_TRUE(engine::TextureArchive::isKeyComplete()) << "the texture key was handed over in four parts";
  // The next screen was built after the atlases: its background (its first sprite, after the
  // cross-promotion layer) comes from one of them.
  engine::Sprite* background = nullptr;
  // A child of another type casts to null and is passed over; the loop ends at the first sprite,
  // or with null when there is none.
  for (engine::Node* child : screen<MainScreen>()->getChildren()) {
    if ((background = dynamic_cast<engine::Sprite*>(child)) != nullptr) break;
  }
  ASSERT_NE(background, nullptr);
  EXPECT_GT(background->getContentSize().width, 0.0f);
}

TEST_F(Startup, TheCoinAnimationHasElevenFramesOverHalfASecond) {
  launchAndWaitForHandOver();
  ASSERT_NE(AnimCoin, nullptr);
  ASSERT_EQ(AnimCoin->getFrames().size(), 11u);
  // Eleven frames of 0.05 s make the 0.55 s expected next.
  EXPECT_FLOAT_EQ(AnimCoin->getDelayPerUnit(), 0.05f);
  EXPECT_FLOAT_EQ(AnimCoin->getDuration(), 0.55f);
  for (int i = 1; i <= 11; ++i) {
    // Null is ruled out first, because a frame missing from both the animation and the cache would
    // compare equal below. Picture names count from 1 and the list from 0, hence i - 1.
    ASSERT_NE(AnimCoin->getFrames()[i - 1], nullptr) << "frame " << i;
    EXPECT_EQ(AnimCoin->getFrames()[i - 1],
              engine::SpriteFrameCache::getInstance().findSpriteFrame(formatText("Common_MoveCoinAnim%d.png", i)))
        << "frame " << i;
  }
}

TEST_F(Startup, AnyWindowShapeGetsTheTallLayoutAndTheStretchedDesignSize) {
  // The window gets its shape before the launch, which then has to fit the design size to it: 1024
  // / 1136 is about 0.9 and 768 / 640 is 1.2, so the two scales differ.
  view().setFrameSize(1024.0f, 768.0f);
  EXPECT_TRUE(app.launch());
  EXPECT_TRUE(isIphone5);
  EXPECT_EQ(I5_Width, 44);
  EXPECT_EQ(director().getWinSize().width, 1136.0f);
  EXPECT_EQ(director().getWinSize().height, 640.0f);
  EXPECT_NE(view().getScaleX(), view().getScaleY()) << "a 4:3 window stretches the picture instead of bordering it";
  step();
  SplashScreen* splash = screen<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  ASSERT_FALSE(splash->getChildren().empty());
  const engine::Node* picture = splash->getChildren().front();
  // Half of 1136 x 640 is (568, 320), the centre of the design area. The picture keeps a scale of
  // 1 of its own because the view does the stretching.
  EXPECT_EQ(picture->getPosition(), engine::Vec2(568.0f, 320.0f));
  EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(picture->getScaleY(), 1.0f);
}

// The two switches as they stand when the app leaves the foreground, and the volumes expected once
// it is back.
struct LifecycleRow {
  const char* name;
  int music;
  int effects;
  float musicVolumeAfter;
  float effectsVolumeAfter;
};

class StartupLifecycle : public Startup, public ::testing::WithParamInterface<LifecycleRow> {};

TEST_P(StartupLifecycle, BackgroundSilencesAndForegroundRestoresByTheSwitches) {
  const LifecycleRow& row = GetParam();
  EXPECT_TRUE(app.launch());
  step();
  // The switches are set after the launch and the first frame, so nothing those do to the globals
  // can change the row.
  music = row.music;
  effects = row.effects;
  engine::Audio::instance().playBackgroundMusic("playarea 2.mp3");
  app.applicationDidEnterBackground();
  EXPECT_TRUE(director().isPaused());
  EXPECT_TRUE(audio().effectsPaused());
  // Silence does not depend on the switches: both volumes are expected to be 0 in all four rows.
  EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), 0.0f);
  EXPECT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), 0.0f);
  EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying()) << "the music keeps running, silent";
  app.applicationWillEnterForeground();
  EXPECT_FALSE(director().isPaused());
  EXPECT_FALSE(audio().effectsPaused());
  // On the way back each switch decides its own volume, 1 for on and 0 for off, so music the
  // player has turned off does not return with the app.
  EXPECT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), row.musicVolumeAfter);
  EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), row.effectsVolumeAfter);
}

// All four combinations are listed, so a volume that followed the wrong switch would fail in
// MusicOff and EffectsOff.
INSTANTIATE_TEST_SUITE_P(Switches, StartupLifecycle,
                         ::testing::Values(LifecycleRow{"BothOn", 1, 1, 1.0f, 1.0f},
                                           LifecycleRow{"MusicOff", 0, 1, 0.0f, 1.0f},
                                           LifecycleRow{"EffectsOff", 1, 0, 1.0f, 0.0f},
                                           LifecycleRow{"BothOff", 0, 0, 0.0f, 0.0f}),
                         RowName());

}  // namespace
