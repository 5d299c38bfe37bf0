// The pause menu and the leave-level confirmation over it.
#include <string>

#include "rules/GameGlobals.h"
#include "PopupFixture.h"
#include "menus/LevelScreen.h"
#include "popups/PopupTags.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "popups/ExitPopup.h"
#include "popups/PausePopup.h"

namespace popup_test {
namespace {

// Drives the pause menu and its confirmation with taps and timed frames, then reads back the
// globals, knobs, volumes and scene. pause() returns a menu that has had two seconds to settle;
// exitOver() taps its level button and looks for the confirmation among the menu's own children,
// giving null if there is none, so callers assert before using it. Settings and level globals are
// set before pause(). The order of taps and waits matters, since a tap that comes during a move is
// ignored.
class PauseAndExitTest : public PopupFixture {
 protected:
  PausePopup* pause() {
    PausePopup* popup = PausePopup::create();
    host->addChild(popup, Z_LEVEL_POPUP_FOR_TEST);
    popup->ShowPopup();
    advance(2.0);
    return popup;
  }
  ExitPopup* exitOver(PausePopup* popup) {
    tapOn(popup->levelButton());
    for (engine::Node* child : popup->getChildren()) {
      if (auto* found = dynamic_cast<ExitPopup*>(child)) return found;
    }
    return nullptr;
  }
  static constexpr int Z_LEVEL_POPUP_FOR_TEST = 10000;
};

TEST_F(PauseAndExitTest, SwitchesFollowTheSettingsAndToggleTheVolumes) {
  music = 0;
  PausePopup* popup = pause();
  EXPECT_FLOAT_EQ(popup->musicKnob()->getPositionX(), PausePopup::kKnobOffX);
  EXPECT_EQ(popup->musicState()->getString(), "Off");
  EXPECT_FLOAT_EQ(popup->vocalKnob()->getPositionX(), 25.0f) << "the vocal knob is built at 25";
  tapOn(popup->vocalPlate());
  EXPECT_EQ(effects, 0);
  EXPECT_FLOAT_EQ(engine::Audio::instance().getEffectsVolume(), 0.0f);
  tapOn(popup->vocalPlate());  // the knob still moves: ignored
  EXPECT_EQ(effects, 0);
  // Half a second lets the knob finish its move, so the next tap counts and takes effects from 0
  // back to 1.
  advance(0.5);
  tapOn(popup->vocalPlate());
  advance(0.5);
  EXPECT_EQ(effects, 1);
  EXPECT_FLOAT_EQ(popup->vocalKnob()->getPositionX(), PausePopup::kKnobOnX);
  EXPECT_FLOAT_EQ(popup->vocalKnob()->getPositionY(), 32.0f);
  EXPECT_EQ(popup->vocalState()->getString(), "On");
  tapOn(popup->musicPlate());
  EXPECT_EQ(music, 1);
  EXPECT_FLOAT_EQ(engine::Audio::instance().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(PauseAndExitTest, PlayIsDeafForHalfASecondThenHidesDownwards) {
  PausePopup* popup = PausePopup::create();
  host->addChild(popup);
  popup->ShowPopup();
  // 29 frames and then one more pin the end of deafness to frame 30, half a second in.
  step(29);
  EXPECT_TRUE(popup->protocol().isDeaf());
  step();
  EXPECT_FALSE(popup->protocol().isDeaf());
  EXPECT_EQ(popup->protocol().panel()->getPosition(), engine::Vec2(0, PausePopup::kRestY)) << "it jumps into place";
  advance(1.5);
  tapOn(popup->playButton());
  advance(1.0);
  EXPECT_EQ(host->getChildrenCount(), 0u);
}

TEST_F(PauseAndExitTest, ContinueClosesTheConfirmationBackToThePauseMenu) {
  PausePopup* popup = pause();
  ExitPopup* confirm = exitOver(popup);
  ASSERT_NE(confirm, nullptr);
  step(59);
  EXPECT_TRUE(confirm->protocol().isDeaf()) << "deaf while its panel slides in";
  advance(1.5);
  tapOn(confirm->continueButton());
  // CONTINUE takes one second in two halves: at 0.5 s the panel has not moved, at 1.0 s the
  // confirmation is gone from the menu.
  advance(0.5);
  EXPECT_NEAR(confirm->protocol().panel()->getPositionY(), 0.0f, 0.01f) << "still waiting half a second";
  advance(0.5);
  EXPECT_EQ(popup->getChildrenCount(), 3u) << "it left upwards to the window's top edge and went (the dimmer, the panel and the cross-promotion button stay)";
}

TEST_F(PauseAndExitTest, AfterYesContinueNoLongerCancelsTheLeaving) {
  CurrentLevel = 7;
  CurrentPhase = 1;
  PausePopup* popup = pause();
  ExitPopup* confirm = exitOver(popup);
  ASSERT_NE(confirm, nullptr);
  advance(2.0);
  tapOn(confirm->yesButton());
  EXPECT_TRUE(confirm->isLeaving());
  advance(0.5);
  tapOn(confirm->continueButton());
  // This is 0.8 s after YES, while the confirmation can still be read; a CONTINUE that had taken
  // effect would have made it deaf by now.
  advance(0.3);
  EXPECT_FALSE(confirm->protocol().isDeaf()) << "CONTINUE did not start the exit";
  advance(1.0);
  auto* map = dynamic_cast<LevelScreen*>(currentScene()->getChildren().front());
  ASSERT_NE(map, nullptr) << "the level map replaced the scene";
  EXPECT_EQ(map->getChildByTag(TAG_START_POPUP), nullptr) << "leaving a level opens no start popup";
}

}  // namespace
}  // namespace popup_test
