#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "rewards/AchievementPopup.h"
#include "rules/Achievements.h"
#include "rules/Currency.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "popups/PopupTags.h"

namespace {

using engine::Vec2;

class Achievements : public rewards_test::RewardsFixture {
 protected:
  // A popup added to `parent` as the map adds it, shown and settled (the list back at row 0).
  AchievementPopup* open(engine::Node* parent) {
    AchievementPopup* popup = AchievementPopup::create();
    parent->addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
    popup->ShowPopup();
    advance(3.2);
    return popup;
  }
  static bool shows(const engine::Sprite* sprite, const char* frame) {
    return sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  }
  static void claimByHand(AchievementPopup* popup, int row) {
    popup->ClaimButtonPressed(popup->claimButton(row), engine::Widget::TouchEventType::ENDED);
  }
  static bool isClaimedRow(AchievementPopup* popup, int row) {
    engine::Button* button = popup->claimButton(row);
    return button->isVisible() && !button->isEnabled() && labelText(popup->claimLabel(row)) == "Claimed" &&
           !popup->progressBack(row)->isVisible() && shows(popup->diamond(row), "Achievement_Diamond.png");
  }
  static std::string claimedKey(int row) { return formatText("Achievement_Claimed_PhaseNo_AchieNo_%d", row); }
};

struct RowCase {
  int slot;
  float progress;
  bool claimed;
  const char* state;    // "complete", "claimed" or "progress"
  const char* percent;  // the percent label
  float ring;           // the ring's percentage
};

// Every row's look follows its stored progress and claim flag: complete from a ring at 100 (the stored
// value may pass it), a claimed flag overriding everything, otherwise the ring with its truncated
// percentage and the shadowed diamond.
TEST_F(Achievements, RowsShowProgressCompleteAndClaimed) {
  const RowCase cases[] = {
      {0, 250.0f, false, "complete", "250%", 100.0f}, {1, 100.0f, false, "complete", "100%", 100.0f},
      {2, 99.9f, false, "progress", "99%", 99.9f},    {3, 5.5f, false, "progress", "05%", 5.5f},
      {4, 40.0f, true, "claimed", "40%", 40.0f},      {5, 120.0f, true, "claimed", "120%", 100.0f},
      {6, 0.0f, false, "progress", "00%", 0.0f},
  };
  for (const RowCase& c : cases) {
    addAchivementProgress(c.slot, c.progress);
    saveBool(claimedKey(c.slot), c.claimed);
  }
  AchievementPopup* popup = open(host);
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.slot);
    const std::string state = c.state;
    engine::Button* button = popup->claimButton(c.slot);
    EXPECT_EQ(labelText(popup->percentLabel(c.slot)), c.percent);
    EXPECT_FLOAT_EQ(popup->ring(c.slot)->getPercentage(), c.ring);
    EXPECT_EQ(popup->progressBack(c.slot)->isVisible(), state == "progress");
    EXPECT_EQ(button->isVisible(), state != "progress");
    EXPECT_EQ(button->isEnabled(), state == "complete");
    EXPECT_TRUE(shows(popup->diamond(c.slot), state == "progress" ? "Achievement_DiamondShadow.png" : "Achievement_Diamond.png"));
    EXPECT_EQ(labelText(popup->claimLabel(c.slot)), state == "claimed" ? "Claimed" : "Claim");
    EXPECT_EQ(button->getTag(), AchievementPopup::TAG_ROW_BUTTON + c.slot);
  }
  // Rows stand top to bottom, 105 apart, and the rewards cycle through the ten amounts.
  EXPECT_FLOAT_EQ(popup->rowPlate(0)->getPositionY(), 3307.0f);
  EXPECT_FLOAT_EQ(popup->rowPlate(31)->getPositionY(), 52.0f);
  EXPECT_EQ(popup->rewardOf(3), 28);
  EXPECT_EQ(popup->rewardOf(13), 28);
  EXPECT_EQ(popup->rewardOf(31), 12);
}

// The panel arrives showing the last rows, then the list runs up to row 0.
TEST_F(Achievements, TheListShowsItsEndThenRunsToTheTop) {
  AchievementPopup* popup = AchievementPopup::create();
  host->addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
  popup->ShowPopup();
  engine::Node* inner = popup->list()->getInnerContainer();
  const float top = popup->list()->getContentSize().height - inner->getContentSize().height;
  advance(0.9);
  EXPECT_NEAR(inner->getPositionY(), 0.0f, 1.0f) << "at the bottom";
  advance(2.3);
  EXPECT_NEAR(inner->getPositionY(), top, 1.0f) << "back at row 0";
}

// A claim on the map: the button greys at once and reads "Claimed", the flag is stored, the map's badge
// goes, and the diamonds reach the bar's counter when the icons land. Reopening shows the row claimed,
// and its button does nothing more.
TEST_F(Achievements, AClaimOnTheMapPaysThroughItsBarOnce) {
  addAchivementProgress(3, 100.0f);
  addAchivementProgress(7, 100.0f);
  LevelScreen* screen = enterMap();
  ASSERT_TRUE(screen->achievementBadge->isVisible());
  const int diamonds = getDiamond();
  AchievementPopup* popup = open(screen);
  claimByHand(popup, 3);
  EXPECT_TRUE(isClaimedRow(popup, 3));
  EXPECT_TRUE(savedBool(claimedKey(3)));
  EXPECT_FALSE(screen->achievementBadge->isVisible()) << "one claim hides the badge, row 7 still open";
  EXPECT_EQ(barShows(1), diamonds) << "the counter waits for the icons";
  advance(kFlight);
  EXPECT_EQ(barShows(1), diamonds + 28);
  EXPECT_EQ(getDiamond(), diamonds + 28);

  popup->HidePopup();
  advance(1.2);
  EXPECT_EQ(screen->getChildByTag(TAG_SUB_POPUP), nullptr);
  AchievementPopup* again = open(screen);
  EXPECT_TRUE(isClaimedRow(again, 3));
  EXPECT_TRUE(again->claimButton(7)->isEnabled());
}

// Opened through the settings popup over the map (a layer between), the claim still pays through the
// map's bar and hides its badge; over a paused level there is no bar: the diamonds are added at once.
TEST_F(Achievements, AClaimPaysByWhereThePopupSits) {
  addAchivementProgress(0, 100.0f);
  LevelScreen* screen = enterMap();
  engine::Layer* settings = engine::Layer::create();
  screen->addChild(settings, Z_MENU_POPUP, TAG_SUB_POPUP);
  const int diamonds = getDiamond();
  AchievementPopup* popup = open(settings);
  claimByHand(popup, 0);
  EXPECT_FALSE(screen->achievementBadge->isVisible());
  EXPECT_EQ(barShows(1), diamonds);
  advance(kFlight);
  EXPECT_EQ(barShows(1), diamonds + 10);

  freshHost();
  addAchivementProgress(1, 100.0f);
  engine::Layer* pauseMenu = engine::Layer::create();
  host->addChild(pauseMenu);
  AchievementPopup* overLevel = open(pauseMenu);
  saveBool("IsAddtoStore", false);
  claimByHand(overLevel, 1);
  EXPECT_EQ(getDiamond(), diamonds + 10 + 12) << "credited at once";
  EXPECT_TRUE(savedBool(claimedKey(1)));
}

// Only a touch released on the button claims: one that starts on it and ends outside does nothing; the
// same with a real tap claims.
TEST_F(Achievements, OnlyATouchReleasedOnTheButtonClaims) {
  addAchivementProgress(0, 100.0f);
  AchievementPopup* popup = open(host);
  engine::Button* button = popup->claimButton(0);
  const Vec2 on = centre(button);
  touchBegin(on);
  step();
  touchEnd(on + Vec2(0, -150));
  step();
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(savedBool(claimedKey(0)));
  tap(on);
  step();
  EXPECT_TRUE(isClaimedRow(popup, 0));
  EXPECT_TRUE(savedBool(claimedKey(0)));
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), 1);
  const int diamonds = getDiamond();
  tap(on);
  step();
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), 1) << "a claimed button is disabled";
  EXPECT_EQ(getDiamond(), diamonds);
}

// The close button ends the popup (after its exit) and runs the opener's closing call, so a settings
// popup can show its panel again; while the dimmer fades in the close button is deaf.
TEST_F(Achievements, CloseRunsTheOpenersCallAndRemovesThePopup) {
  AchievementPopup* popup = AchievementPopup::create();
  host->addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
  int closed = 0;
  popup->setOnClosed([&closed] { ++closed; });
  popup->ShowPopup();
  advance(0.6);
  tapOn(popup->closeButton());
  advance(0.1);
  EXPECT_EQ(host->getChildByTag(TAG_SUB_POPUP), popup) << "deaf while the dimmer runs";
  advance(3.0);
  tapOn(popup->closeButton());
  advance(1.1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(host->getChildByTag(TAG_SUB_POPUP), nullptr);
}

// The map's achievement button opens the popup at z 101, tag 1001.
TEST_F(Achievements, TheMapsButtonOpensThePopup) {
  LevelScreen* screen = enterMap();
  tapOn(screen->button(LevelScreen::Button::Achievements));
  step();
  auto* popup = dynamic_cast<AchievementPopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Z_MENU_POPUP);
}

TEST_F(Achievements, Screenshot) {
  const float progress[] = {100, 37.5f, 250, 5.5f, 100, 80};
  for (int row = 0; row < 6; ++row) addAchivementProgress(row, progress[row]);
  saveBool(claimedKey(4), true);
  saveBool(claimedKey(5), true);
  LevelScreen* screen = enterMap();
  AchievementPopup* popup = open(screen);
  rewardScreenshot("achievements", popup, rewards_test::popupRules());
  popup->list()->setInnerContainerPosition(Vec2(0, -2763));  // rows 3 to 5: the claimed two below
  step();
  rewardScreenshot("achievements_claimed", popup, rewards_test::popupRules());
}

}  // namespace
