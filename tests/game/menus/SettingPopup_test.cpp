// The settings popup: its switches, buttons, links and child popups, over the map and over the pause
// menu of a paused level.
#include <gtest/gtest.h>

#include <string>

#include "SettingsFixture.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "menus/CommunityPopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingPopup.h"
#include "rewards/AchievementPopup.h"
#include "popups/PopupProtocol.h"
#include "rules/LaunchGlobals.h"
#include "rules/Progress.h"
#include "services/BridgeGlobals.h"
#include "services/LinkSettings.h"

namespace {

using engine::Vec2;
using engine::RecordingAudio;

// Adds the sign-in state to the settings fixture and opens the popup directly over the map. Tests
// that need the pause menu skip open() and go through pauseLevel() instead, which leaves the
// settings member null; panelHome() therefore works only after open().
class Settings : public menus_test::SettingsFixture {
 protected:
  // isSignIn is a global, so it is cleared on both sides of a test: a signed-in state left behind
  // would change what the leaderboard and sign-in buttons call.
  void SetUp() override {
    SettingsFixture::SetUp();
    isSignIn = false;
  }
  void TearDown() override {
    isSignIn = false;
    SettingsFixture::TearDown();
  }
  // Over the map (z 101, tag 1001), shown, with its items popped in.
  SettingPopup* open() {
    LevelScreen* map = enterMap();
    settings = SettingPopup::create();
    map->addChild(settings, Z_MENU_POPUP, TAG_SUB_POPUP);
    settings->ShowPopup();
    advance(2.5);
    // Entering the map and showing the popup may record calls of their own. Both recordings are
    // emptied so that tests can compare whole call lists, not just look for an entry.
    engine::Audio::instance().recording()->clearCalls();
    javaCalls.clear();
    return settings;
  }
  // Counts the recorded calls of one kind since the last clear. Despite its name it takes kinds
  // other than volume too, and the toggle test passes StopMusic.
  static int volumeCalls(RecordingAudio::CallKind kind) {
    int n = 0;
    for (const auto& call : engine::Audio::instance().recording()->calls()) n += call.kind == kind ? 1 : 0;
    return n;
  }
  // The panel rests at the origin of its parent; the small tolerance absorbs rounding left over
  // from the slide.
  bool panelHome() const { return settings->protocol().panel()->getPosition().distance(Vec2(0, 0)) < 0.01f; }

  SettingPopup* settings = nullptr;
};

// Both columns use the globals' own coding: 1 is on, 0 is off.
struct OpeningRow {
  const char* name;
  int music;
  int effects;
};

class SettingsOpening : public Settings, public ::testing::WithParamInterface<OpeningRow> {};

TEST_P(SettingsOpening, TheSwitchesShowTheGlobalsAndChangeNoVolume) {
  // The globals are written before open(), since the knobs and labels must already match them when
  // the popup has settled. SettingsFixture's TearDown sets both back to 1.
  music = GetParam().music;
  effects = GetParam().effects;
  open();
  // Knob and label swap sides: on puts the knob at x 20 and the text at 70, off puts them at 106
  // and 40. The height stays at 26 either way.
  const auto check = [](engine::Sprite* knob, engine::Label* state, bool on, const char* which) {
    EXPECT_FLOAT_EQ(knob->getPositionX(), on ? 20.0f : 106.0f) << which;
    EXPECT_FLOAT_EQ(knob->getPositionY(), 26.0f) << which;
    EXPECT_EQ(state->getString(), on ? "On" : "Off") << which;
    EXPECT_FLOAT_EQ(state->getPositionX(), on ? 70.0f : 40.0f) << which;
  };
  check(settings->musicKnob(), settings->musicState(), music == 1, "music");
  check(settings->soundKnob(), settings->soundState(), effects == 1, "sound");
  EXPECT_EQ(volumeCalls(RecordingAudio::CallKind::MusicVolume), 0);
  EXPECT_EQ(volumeCalls(RecordingAudio::CallKind::EffectsVolume), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsOpening,
                         ::testing::Values(OpeningRow{"BothOn", 1, 1}, OpeningRow{"MusicOff", 0, 1},
                                           OpeningRow{"SoundOff", 1, 0}, OpeningRow{"BothOff", 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Settings, AToggleMovesTheKnobSetsOnlyTheVolumeAndIgnoresATapWhileItMoves) {
  open();
  auto* audio = engine::Audio::instance().recording();
  // Starts a track after the recording was cleared, so the later checks can tell a muted track
  // from a stopped one.
  audio->playMusic("level screen music.mp3", true);
  tapOn(settings->musicRow());
  EXPECT_EQ(music, 0);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
  EXPECT_EQ(settings->musicState()->getString(), "Off");
  EXPECT_FLOAT_EQ(settings->musicState()->getPositionX(), 40.0f);
  // Three frames are few enough that the knob is still on its way when the second tap lands.
  step(3);
  tapOn(settings->musicRow());  // within 0.15 s: the knob still moves
  EXPECT_EQ(music, 0) << "the second tap was ignored";
  advance(0.15);
  EXPECT_FLOAT_EQ(settings->musicKnob()->getPositionX(), 106.0f);
  EXPECT_TRUE(audio->isMusicPlaying()) << "the track plays on, silently";
  // Silence has to come from the volume alone; a stop here would leave no track to return to when
  // music is switched on again.
  EXPECT_EQ(volumeCalls(RecordingAudio::CallKind::StopMusic), 0);

  tapOn(settings->soundRow());
  EXPECT_EQ(effects, 0);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.0f);
  advance(0.2);
  EXPECT_FLOAT_EQ(settings->soundKnob()->getPositionX(), 106.0f);
  // Tapped back to back with no wait between them: the guard belongs to each row, so a moving
  // sound knob must not block the music row.
  tapOn(settings->soundRow());
  tapOn(settings->musicRow());
  advance(0.2);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(music, 1);
  EXPECT_FLOAT_EQ(audio->effectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(settings->soundKnob()->getPositionX(), 20.0f);
  EXPECT_EQ(settings->soundState()->getString(), "On");
  EXPECT_FLOAT_EQ(settings->soundState()->getPositionX(), 70.0f);
  EXPECT_FALSE(engine::UserDefault::getInstance().hasKey("music")) << "nothing is stored";
}

TEST_F(Settings, LeaderboardAndSignInFollowTheSignInState) {
  // The reached level is the score that gets submitted, which is why the leaderboard call below
  // expects the string 17.
  saveInt("ReachLevel", 17);
  open();
  tapOn(settings->leaderboardButton());
  EXPECT_EQ(javaCalls.methodNames(), (std::vector<std::string>{"signin"})) << "signed out: a sign-in, no score";
  // The recorded list grows with every call, so it is emptied before each tap whose calls are
  // compared as a whole.
  javaCalls.clear();
  tapOn(settings->signInButton());
  EXPECT_EQ(javaCalls.methodNames(), (std::vector<std::string>{"signin"}));
  javaCalls.clear();

  isSignIn = true;  // what SignInSuccessfully does
  EXPECT_EQ(settings->signInLabel()->getString(), "SIGN IN") << "the label waits for its refresh";
  // The label follows isSignIn by a refresh that comes round within a second, not by the change
  // itself. The buttons read the flag at the tap.
  advance(1.0);
  EXPECT_EQ(settings->signInLabel()->getString(), "SIGN OUT") << "within a second of the host's answer";
  tapOn(settings->leaderboardButton());
  // The order matters: the score goes out before the board is shown.
  ASSERT_EQ(javaCalls.methodNames(), (std::vector<std::string>{"submitScore", "showLeaderboard"}));
  EXPECT_EQ(javaCalls.calls()[0].args, (std::vector<std::string>{LeaderboardId, "17"}));
  EXPECT_EQ(javaCalls.calls()[1].args, (std::vector<std::string>{LeaderboardId}));
  javaCalls.clear();
  advance(0.5);
  tapOn(settings->signInButton());
  EXPECT_EQ(javaCalls.methodNames(), (std::vector<std::string>{"signout"}));
  isSignIn = false;
  advance(1.0);
  EXPECT_EQ(settings->signInLabel()->getString(), "SIGN IN");
}

// The control is a function, not a node, because the rows are built before any popup exists; the
// test calls it with the popup it has just opened. Lambdas without captures convert to this
// pointer type.
struct LinkRow {
  const char* name;
  engine::Node* (*control)(SettingPopup*);
  const char* url;
};

class SettingsLinks : public Settings, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(SettingsLinks, ALinkOpensAfterASecondAndEveryTapMeanwhileIsIgnored) {
  open();
  tapOn(GetParam().control(settings));
  // The taps below land at 0.9 s, inside the 1 s wait. The further 0.15 s reaches 1.05 s, when the
  // page must have opened exactly once.
  advance(0.9);
  EXPECT_TRUE(urls().empty()) << "not yet";
  tapOn(settings->closeButton());
  tapOn(settings->musicRow());
  // The music global is the witness here: a row that answered would have set it to 0 at once.
  EXPECT_EQ(music, 1) << "deaf during the second";
  advance(0.15);
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls().front(), GetParam().url);
  EXPECT_TRUE(panelHome()) << "the close tap was ignored: the popup stays";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsLinks,
    ::testing::Values(LinkRow{"MoreApps", [](SettingPopup* p) -> engine::Node* { return p->moreAppsButton(); },
                              link_settings::developerPageLink},
                      LinkRow{"Terms", [](SettingPopup* p) -> engine::Node* { return p->termsLink(); },
                              link_settings::termsOfUseLink},
                      LinkRow{"Privacy", [](SettingPopup* p) -> engine::Node* { return p->privacyLink(); },
                              link_settings::privacyPolicyLink}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Settings, RateUsAndCommunityTakeOverAndGiveThePanelBackWithItsPopIns) {
  open();
  // Rate us: the child at z 100, tag 1002; this popup leaves but stays, swallowing.
  tapOn(settings->rateUsButton());
  auto* rateUs = dynamic_cast<RateUsPopup*>(settings->getChildByTag(SettingPopup::TAG_RATE_US_POPUP));
  ASSERT_NE(rateUs, nullptr);
  EXPECT_EQ(rateUs->getLocalZOrder(), SettingPopup::kChildZ);
  // Checked at 0.95 s and again at 1.05 s, on either side of the 1 s slide. The child is already
  // in the tree from the tap, but it takes touches only once it is shown.
  advance(0.95);
  EXPECT_FALSE(rateUs->protocol().isSwallowingTouches()) << "not shown before the panel has left";
  advance(0.1);
  EXPECT_TRUE(rateUs->protocol().isSwallowingTouches()) << "shown at the end of the slide, 1 s after the tap";
  // Parked means above the screen at scale 0 while still a child of the map and still swallowing
  // touches, so nothing reaches the map between the two popups.
  EXPECT_FLOAT_EQ(settings->protocol().panel()->getPositionY(), PopupProtocol::aboveScreen());
  EXPECT_FLOAT_EQ(settings->protocol().panel()->getScale(), 0.0f);
  EXPECT_EQ(settings->getParent(), front<LevelScreen>()) << "parked, not removed";
  EXPECT_TRUE(settings->protocol().isSwallowingTouches());
  // The rate-us close button pops in 1.5 s after its popup is shown, so it is ready by now.
  advance(2.0);
  tapOn(rateUs->closeButton());
  advance(1.05);
  EXPECT_EQ(settings->getChildByTag(SettingPopup::TAG_RATE_US_POPUP), nullptr) << "rate us has gone";
  // Deaf during its entrance: taps on the returning panel count for nothing until its items are in
  // place.
  EXPECT_TRUE(settings->protocol().isDeaf()) << "the settings popup shows again";
  EXPECT_FLOAT_EQ(settings->titleLabel()->getScale(), 0.0f) << "its items pop in again";
  advance(2.5);
  EXPECT_TRUE(panelHome());
  EXPECT_FLOAT_EQ(settings->titleLabel()->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(settings->closeButton()->getScale(), 1.0f);

  // Community: tag 1001; its back button returns here too, the switches as they were.
  tapOn(settings->musicRow());
  advance(0.2);
  tapOn(settings->communityButton());
  auto* community = dynamic_cast<CommunityPopup*>(settings->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(community, nullptr);
  EXPECT_EQ(community->getLocalZOrder(), SettingPopup::kChildZ);
  // Covers the 1 s slide of the settings panel and the community popup's last pop-in at 1.9 s, 2.9
  // s in all.
  advance(3.1);
  tapOn(community->closeButton());
  // Long enough for the community popup to leave and for the settings panel to slide home with its
  // items.
  advance(3.1);
  EXPECT_EQ(settings->getChildByTag(TAG_SUB_POPUP), nullptr);
  EXPECT_TRUE(panelHome());
  EXPECT_FLOAT_EQ(settings->musicKnob()->getPositionX(), 106.0f) << "the switch kept its state";
}

TEST_F(Settings, TheAchievementListTakesOverAndItsCloseGivesThePanelBack) {
  open();
  tapOn(settings->achievementsButton());
  // The achievement list and the community popup share TAG_SUB_POPUP, so the cast is what proves
  // that the right one opened.
  auto* list = dynamic_cast<AchievementPopup*>(settings->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(list, nullptr) << "the achievement button opens the achievement list as this popup's child";
  EXPECT_EQ(list->getLocalZOrder(), SettingPopup::kChildZ);
  advance(1.05);
  EXPECT_FLOAT_EQ(settings->protocol().panel()->getPositionY(), PopupProtocol::aboveScreen());
  EXPECT_EQ(settings->getParent(), front<LevelScreen>()) << "parked, not removed";
  advance(3.0);
  tapOn(list->closeButton());
  advance(3.5);
  EXPECT_EQ(settings->getChildByTag(TAG_SUB_POPUP), nullptr) << "the list has gone";
  EXPECT_TRUE(panelHome()) << "the settings panel is back";
}

TEST_F(Settings, ATapOnNothingDoesNothing) {
  open();
  tap(Vec2(300, 520));  // on the board, above the switches
  // Longer than the 1 s delay of the links, so a link started by this tap would have shown up in
  // urls().
  advance(1.1);
  EXPECT_TRUE(panelHome());
  EXPECT_EQ(effectsPlayed("uicommontap.mp3"), 0);
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(javaCalls.count("signin"), 0);
}

TEST_F(Settings, OverThePauseMenuOfAPausedLevelTheSwitchesMirrorIntoItAndTheCloseRepeatsThem) {
  PausePopup* pause = pauseLevel();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(level->isPaused());
  tapOn(pause->settingButton());
  // Searched by type because the pause menu adds it without a tag, as the -1 below confirms.
  auto* over = childOf<SettingPopup>(pause);
  ASSERT_NE(over, nullptr) << "Setting opens the settings popup on the pause menu";
  EXPECT_EQ(over->getLocalZOrder(), PausePopup::kSettingsZ);
  EXPECT_EQ(over->getTag(), -1);
  advance(2.5);

  tapOn(over->musicRow());
  EXPECT_EQ(pause->musicState()->getString(), "Off");
  // The pause menu has its own layout: off is x 49 for the text and 113 for the knob, against 40
  // and 106 in the settings popup. Copying positions from one to the other would misplace both.
  EXPECT_FLOAT_EQ(pause->musicState()->getPositionX(), 49.0f);
  advance(0.15);
  EXPECT_FLOAT_EQ(pause->musicKnob()->getPositionX(), 113.0f) << "moved in 0.15 s";
  EXPECT_FLOAT_EQ(pause->musicKnob()->getPositionY(), 28.0f) << "at its own height";
  // The sound row drives the switch the pause menu calls vocal. Its knob sits at height 32, not 28
  // like the music knob, so a move must keep each knob's own y.
  tapOn(over->soundRow());
  advance(0.15);
  EXPECT_FLOAT_EQ(pause->vocalKnob()->getPositionX(), 113.0f);
  EXPECT_FLOAT_EQ(pause->vocalKnob()->getPositionY(), 32.0f);
  EXPECT_EQ(pause->vocalState()->getString(), "Off");

  // Someone else moved the pause menu's switches: the close puts both back from the globals.
  pause->musicKnob()->setPositionX(16.0f);
  // Both globals are 0 by now, so these two values contradict them and only a fresh write from the
  // globals can set them right.
  pause->vocalState()->setString("On");
  tapOn(over->closeButton());
  // The switches are put back within the first 0.15 s, while the popup is still closing; it is
  // gone after the further second below.
  advance(0.15);
  EXPECT_FLOAT_EQ(pause->musicKnob()->getPositionX(), 113.0f);
  EXPECT_EQ(pause->vocalState()->getString(), "Off");
  EXPECT_FLOAT_EQ(pause->vocalState()->getPositionX(), 49.0f);
  advance(1.0);
  EXPECT_EQ(childOf<SettingPopup>(pause), nullptr) << "closed and removed";
  EXPECT_TRUE(level->isPaused()) << "the level stays paused under the pause menu";
}

}  // namespace
