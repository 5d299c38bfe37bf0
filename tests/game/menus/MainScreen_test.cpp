/*
 * Checks the title screen: its picture for each language, the state it resets on entry, and the
 * ways out of it through play, the back key, the privacy link and the support button. Tests set
 * globals such as LanguageID before entering, because the title is built from them, then move the
 * clock and tap. Results are read from the nodes, the recorded host calls, sounds and opened
 * links, and from the type of the running scene during a transition.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenusFixture.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/SupportPopup.h"
#include "rules/EnergyTimer.h"
#include "rules/SavedValues.h"
#include "services/BridgeGlobals.h"
#include "services/LinkSettings.h"
#include "services/MultiLanguage.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/platform/Device.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/UserDefault.h"

namespace {

// The title keeps its pictures on the screen.
engine_test::LayoutRules titleRules() {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  return rules;
}

using engine::Vec2;

// Keeps the language and the service's ad switch from leaking between tests, since both are
// globals that a new scene does not reset.
class Title : public menus_test::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    saveEnergyStamp();
    isshowFullAdAtLevelScreenFromService = false;
  }
  // Puts the globals back before the base tears down, so a test that stops at a failed assertion
  // still leaves English and the ad switch off for the next one.
  void TearDown() override {
    isshowFullAdAtLevelScreenFromService = false;
    LanguageID = 0;
    MenusFixture::TearDown();
  }
  // Enters a new title each call, so a test can change LanguageID and call again to see the screen
  // rebuilt.
  MainScreen* enterTitle() {
    director().replaceScene(MainScreen::createScene());
    step();
    engine::Scene* scene = currentScene();
    return scene ? dynamic_cast<MainScreen*>(scene->getChildren().front()) : nullptr;
  }
  // True only when the map's scene itself is current; while the iris or the fade is the running
  // scene, tests look at runningScene instead.
  bool mapShows() const {
    engine::Scene* scene = currentScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<LevelScreen*>(scene->getChildren().front());
  }
};

// Image 4 and 5, 6 and 7 are swapped: each one-piece title is drawn in the language that shows it.
TEST_F(Title, EachLanguageShowsItsOwnTitleImage) {
  // Indexed by LanguageID, with the swap written into the table: language 4 expects the image
  // numbered 5, and language 6 the one numbered 7.
  const char* frames[8] = {"Ms_Title_IOS_0_0.png",     "Ms_Title_ANDROID_1_0.png", "Ms_Title_ANDROID_2_0.png",
                           "Ms_Title_ANDROID_3_0.png", "Ms_Title_ANDROID_5_0.png", "Ms_Title_ANDROID_4_0.png",
                           "Ms_Title_ANDROID_7_0.png", "Ms_Title_ANDROID_6_0.png"};
  auto& cache = engine::SpriteFrameCache::getInstance();
  for (int language = 0; language < 8; ++language) {
    SCOPED_TRACE(language);
    LanguageID = language;
    MainScreen* title = enterTitle();
    ASSERT_NE(title, nullptr);
    const engine::SpriteFrame* expected = cache.getSpriteFrameByName(frames[language]);
    // Without this, a frame absent from the cache would give null, and a title piece with no frame
    // would then match it.
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(title->titlePieces().front()->getSpriteFrame(), expected);
    // Language 0 is put together from seven pieces, the others are one picture; the front piece is
    // the one compared above.
    EXPECT_EQ(title->titlePieces().size(), language == 0 ? 7u : 1u);
    EXPECT_EQ(title->privacyLabel()->getString(), "Privacy Policy") << "the title's link is always English";
  }
}

TEST_F(Title, EntrySetsTheTitleStateAndTellsTheHostAtOneSecond) {
  CurrentLevel = 12;
  IsInAppOpen = 1;
  saveBool("IsReplayFromFinish", true);
  enterTitle();
  EXPECT_EQ(CurrentLevel, -1);
  EXPECT_EQ(IsInAppOpen, 0);
  EXPECT_FALSE(savedBool("IsReplayFromFinish"));
  // The host is told at 1 s and not on entry, so the count is checked on both sides of the wait.
  EXPECT_EQ(javaCalls.count("mainScreenTrue"), 0);
  advance(1.0);
  EXPECT_EQ(javaCalls.count("mainScreenTrue"), 1);
  EXPECT_EQ(engine::Audio::instance().recording()->musicFile(), "main screen music.mp3");
  EXPECT_FALSE(engine::UserDefault::getInstance().hasKey(
      "DailyBonusPopup_14")) << "the daily bonus is not offered until it exists";
}

TEST_F(Title, TheBackKeyClosesTheGameFromOneSecondOnUnlessAModalPopupIsOpen) {
  MainScreen* title = enterTitle();
  pressBack();
  EXPECT_EQ(javaCalls.count("getInstance"), 0) << "the first second";
  advance(1.0);
  // An empty layer is enough, because it is the tag that marks a popup as modal. Removing it makes
  // the same key close the game, which proves that nothing else was blocking.
  auto* modal = engine::Layer::create();
  title->addChild(modal, 100000, MainScreen::kModalTag);
  pressBack();
  EXPECT_EQ(javaCalls.count("getInstance"), 0);
  modal->removeFromParent();
  pressBack();
  EXPECT_EQ(javaCalls.count("getInstance"), 1);
}

TEST_F(Title, PlayWaitsThenOpensTheMapThroughTheIrisOnce) {
  MainScreen* title = enterTitle();
  advance(3.0);
  tapOn(title->playButton());
  EXPECT_EQ(effectsPlayed("level complete star.mp3"), 1);
  advance(0.5);
  tapOn(title->playButton());
  EXPECT_EQ(effectsPlayed("level complete star.mp3"), 1) << "a second tap falls into the wait";
  // Takes off the 0.5 s already spent, so the clock ends 0.05 s past the play wait. The iris must
  // then be running, which also shows that the second tap did not start the wait again.
  advance(MainScreen::kPlayWait - 0.5 + 0.05);
  EXPECT_NE(dynamic_cast<engine::TransitionIris*>(runningScene()), nullptr);
  EXPECT_EQ(javaCalls.count("showInterstitialAd"), 0);
  advance(MainScreen::kIrisSeconds);
  EXPECT_TRUE(mapShows());
}

TEST_F(Title, TheDevelopersInterstitialSwitchShowsAnAdAndFadesInATenthOfASecond) {
  isshowFullAdAtLevelScreenFromService = true;
  MainScreen* title = enterTitle();
  advance(3.0);
  tapOn(title->playButton());
  advance(MainScreen::kPlayWait + 0.02);
  EXPECT_EQ(javaCalls.count("showInterstitialAd"), 1);
  EXPECT_NE(dynamic_cast<engine::TransitionFade*>(runningScene()), nullptr);
  // With the 0.02 s above, 0.17 s have passed since the wait ended: enough for a fade of 0.1 s,
  // after which the map is the current scene.
  advance(0.15);
  EXPECT_TRUE(mapShows());
}

TEST_F(Title, ThePrivacyLinkOpensThePolicyAndSupportItsPopupWhileTheTitleWobblesOncePerOneAndAHalfSeconds) {
  MainScreen* title = enterTitle();
  advance(3.0);
  tapOn(title->privacyLabel());
  ASSERT_EQ(engine::Device::instance().recorded().urls.size(), 1u);
  EXPECT_EQ(engine::Device::instance().recorded().urls.front(), link_settings::privacyPolicyLink);
  // Counted just before the tap, so that earlier tap sounds do not matter and only the support
  // button's own sound is measured.
  const int taps = effectsPlayed("TapSound.mp3");
  tapOn(title->supportButton());
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), taps + 1);
  SupportPopup* support = nullptr;
  for (engine::Node* child : title->getChildren()) {
    if (auto* found = dynamic_cast<SupportPopup*>(child)) support = found;
  }
  ASSERT_NE(support, nullptr) << "the support button opens the support popup";
  EXPECT_EQ(support->getLocalZOrder(), SupportPopup::kZ);
  support->removeFromParent();
  engine::Sprite* base = title->titlePieces().front();
  tapOn(base);
  // Opacity 254 marks a wobble in progress. The second tap comes at 1.0 s, and at 1.55 s from the
  // first the piece is back at 255; had that tap started a new 1.5 s wait, it would still be 254.
  EXPECT_EQ(base->getOpacity(), 254);
  advance(1.0);
  tapOn(base);
  EXPECT_EQ(base->getOpacity(), 254);
  advance(0.55);
  EXPECT_EQ(base->getOpacity(), 255) << "ready to wobble again";
}

TEST_F(Title, ScreenshotsInEnglishAndKorean) {
  // The dictionary is loaded before either title is built, so that both pictures are drawn with
  // its texts.
  ASSERT_TRUE(loadLanguageDictionary("MultiLanguage.plist"));
  enterTitle();
  advance(4.0);
  menuScreenshot("title_english", currentScene(), titleRules());
  LanguageID = 6;
  enterTitle();
  advance(4.0);
  menuScreenshot("title_korean", currentScene(), titleRules());
  towerPositions.clear();
}

}  // namespace
