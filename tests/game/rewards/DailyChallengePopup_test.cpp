#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "rewards/DailyChallengePopup.h"
#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "popups/PopupTags.h"

namespace {

using engine::Vec2;

class DailyChallenges : public rewards_test::RewardsFixture {
 protected:
  // Today's set in slots 0 to 2, as the day's reset leaves it (every kind fresh, nothing counted).
  static void setToday(int a, int b, int c) {
    ResetDailyChallenge();
    saveInt("DailyChallenge0", a);
    saveInt("DailyChallenge1", b);
    saveInt("DailyChallenge2", c);
  }
  // A kind counted today with these figures (as its counter writes them).
  static void countedToday(int kind, int count, float progress) {
    addDailyChallengeCompleteCount(kind, count);
    addDailyChallengeProgress(kind, progress);
  }
  DailyChallengePopup* open(engine::Node* parent) {
    DailyChallengePopup* popup = DailyChallengePopup::create();
    parent->addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
    popup->ShowPopup();
    advance(2.0);
    return popup;
  }
  static std::string state(DailyChallengePopup* popup, int k) {
    if (popup->panel(k)->getColor().r == 100) return "claimed";
    return popup->isClaimable(k) ? "claimable" : "progress";
  }
  static int panelOfKind(DailyChallengePopup* popup, int kind) {
    for (int k = 0; k < popup->panelCount(); ++k) {
      if (popup->panelKind(k) == kind) return k;
    }
    ADD_FAILURE() << "no panel of kind " << kind;
    return 0;
  }
  static std::string claimedKey(int kind) { return formatText("FirstTimeComplet%d", kind); }
};

// Panels stand in ascending kind order whatever the slots say; a claim of the left one (kind 1 at 100)
// greys it, stores its flag at once and pays 600 coins through the map's bar when the icons land.
TEST_F(DailyChallenges, PanelsInKindOrderAndAClaimPaysThroughTheMap) {
  setToday(4, 1, 3);
  countedToday(DC_TREAT_CUSTOMER, 50, 100.0f);
  LevelScreen* screen = enterMap();
  const int coins = getCoin();
  DailyChallengePopup* popup = open(screen);
  const int kinds[] = {1, 3, 4};
  const float xs[] = {371, 546, 721};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(popup->panelKind(k), kinds[k]);
    EXPECT_FLOAT_EQ(popup->panel(k)->getPositionX(), xs[k]);
    EXPECT_EQ(popup->panel(k)->getTag(), DailyChallengePopup::TAG_PANEL_BASE + kinds[k]);
  }
  EXPECT_EQ(state(popup, 0), "claimable");
  EXPECT_EQ(labelText(popup->rewardLabel(0)), "Claim");
  tapOn(popup->panel(0));
  EXPECT_EQ(state(popup, 0), "claimed");
  EXPECT_EQ(labelText(popup->rewardLabel(0)), "Claimed");
  EXPECT_TRUE(savedBool(claimedKey(DC_TREAT_CUSTOMER)));
  EXPECT_EQ(barShows(0), coins);
  advance(kFlight);
  EXPECT_EQ(barShows(0), coins + 600);
  const int paid = getCoin();
  tapOn(popup->panel(0));
  advance(kFlight);
  EXPECT_EQ(getCoin(), paid) << "a claimed panel pays once";
  EXPECT_FALSE(screen->dailyChallengeBadge->isVisible());
}

struct PanelCase {
  const char* name;
  int kind;
  int count;
  float progress;
  bool claimed;
  const char* state;
  const char* countText;
  float bar;
};

class DailyChallengePanels : public DailyChallenges, public ::testing::WithParamInterface<PanelCase> {};

// Each panel's state, count and bar from a kind counted today.
TEST_P(DailyChallengePanels, ShowsTodaysFigures) {
  const PanelCase& c = GetParam();
  setToday(c.kind, (c.kind + 1) % 6, (c.kind + 2) % 6);
  countedToday(c.kind, c.count, c.progress);
  saveBool(claimedKey(c.kind), c.claimed);
  DailyChallengePopup* popup = open(host);
  const int k = panelOfKind(popup, c.kind);
  EXPECT_EQ(state(popup, k), c.state);
  EXPECT_EQ(labelText(popup->countLabel(k)), c.countText);
  EXPECT_FLOAT_EQ(popup->progressBar(k)->getPercentage(), c.bar);
  EXPECT_EQ(popup->coinIcon(k)->isVisible(), std::string(c.state) == "progress");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyChallengePanels,
    ::testing::Values(PanelCase{"PowerUpsAt150AreClaimableWithAFullBar", 2, 3, 150.0f, false, "claimable", "3/2", 100.0f},
                      PanelCase{"ThirtySevenCustomers", 1, 37, 74.0f, false, "progress", "37/50", 74.0f},
                      PanelCase{"ClaimedToday", 5, 3, 100.0f, true, "claimed", "3/3", 100.0f},
                      PanelCase{"CoinsInProgress", 0, 1, 33.3f, false, "progress", "1/3", 33.3f}),
    rewards_test::RowName());

// A new day's kinds start from nothing: yesterday's 100 % and yesterday's claim read as 0 %, "0/3" and
// in progress until the kind is counted again, on the popup and on the map's badge; one video then
// reads 33 %.
TEST_F(DailyChallenges, ANewDaysKindStartsFromNothing) {
  setToday(0, 2, 4);
  countedToday(DC_WATCH_AD, 3, 100.0f);
  countedToday(DC_GET_COINS, 1000, 100.0f);
  saveBool(claimedKey(DC_GET_COINS), true);
  ResetDailyChallenge();
  saveInt("DailyChallenge0", 0);
  saveInt("DailyChallenge1", 2);
  saveInt("DailyChallenge2", 4);
  EXPECT_FLOAT_EQ(getDailyChallengeProgress(DC_WATCH_AD), 100.0f) << "the stored value stays until counted";

  LevelScreen* screen = enterMap();
  EXPECT_FALSE(screen->dailyChallengeBadge->isVisible());
  DailyChallengePopup* popup = open(screen);
  EXPECT_EQ(state(popup, 0), "progress");
  EXPECT_EQ(labelText(popup->countLabel(0)), "0/3");
  EXPECT_FLOAT_EQ(popup->progressBar(0)->getPercentage(), 0.0f);
  EXPECT_EQ(state(popup, 2), "progress") << "yesterday's claim does not grey today's coins";
  popup->HidePopup();
  advance(1.2);

  DailyChallengeAddWatchAd();
  DailyChallengePopup* again = open(screen);
  EXPECT_EQ(labelText(again->countLabel(0)), "1/3");
  EXPECT_NEAR(again->progressBar(0)->getPercentage(), 33.3f, 0.1f);
}

// Claiming the coins challenge pays 1000 coins through INCCoin, which counts toward the same kind: the
// claim must hold, not become claimable again.
TEST_F(DailyChallenges, TheCoinsChallengeIsClaimedOnce) {
  setToday(4, 0, 1);
  INCCoin(1000);
  ASSERT_FLOAT_EQ(getDailyChallengeProgress(DC_GET_COINS), 100.0f);
  LevelScreen* screen = enterMap();
  DailyChallengePopup* popup = open(screen);
  ASSERT_EQ(popup->panelKind(2), DC_GET_COINS);
  tapOn(popup->panel(2));
  advance(kFlight);
  EXPECT_TRUE(dailyChallengeToday(DC_GET_COINS).claimed);
  popup->HidePopup();
  advance(1.2);
  DailyChallengePopup* again = open(screen);
  EXPECT_EQ(state(again, 2), "claimed");
}

// The map's badge stays while another panel is still claimable and goes with the last claim.
TEST_F(DailyChallenges, TheBadgeGoesWithTheLastClaim) {
  setToday(1, 3, 5);
  countedToday(DC_TREAT_CUSTOMER, 50, 100.0f);
  countedToday(DC_PLAY_WITHOUT_LOSING, 3, 100.0f);
  LevelScreen* screen = enterMap();
  ASSERT_TRUE(screen->dailyChallengeBadge->isVisible());
  DailyChallengePopup* popup = open(screen);
  tapOn(popup->panel(0));
  EXPECT_TRUE(screen->dailyChallengeBadge->isVisible());
  tapOn(popup->panel(1));
  EXPECT_TRUE(screen->dailyChallengeBadge->isVisible()) << "an in-progress panel does nothing";
  tapOn(popup->panel(2));
  EXPECT_FALSE(screen->dailyChallengeBadge->isVisible());
}

struct CountdownCase {
  int hour, minute, second;
  const char* shows;
};

// The countdown is the time left to the next local midnight, rewritten every frame.
TEST_F(DailyChallenges, CountdownToMidnight) {
  const CountdownCase cases[] = {
      {10, 30, 0, "13:30:00"}, {10, 30, 1, "13:29:59"}, {10, 0, 0, "14:00:00"}, {23, 59, 59, "00:00:01"}};
  DailyChallengePopup* popup = open(host);
  for (const CountdownCase& c : cases) {
    engine::Clock::instance().setNow(localTime(2026, 3, 14, c.hour, c.minute, c.second));
    step();
    EXPECT_EQ(labelText(popup->timerLabel()), c.shows);
  }
}

// With the popup open over midnight the day's reset runs once: a new set of fresh panels, the map's badge
// hidden; what is counted after it stays. A closed popup's countdown is gone: nothing resets at the next
// midnight.
TEST_F(DailyChallenges, RollsOverOnceAtMidnightWhileOpen) {
  engine::Clock::instance().setNow(localTime(2026, 3, 14, 23, 59, 58));
  setToday(0, 1, 2);
  countedToday(DC_TREAT_CUSTOMER, 50, 100.0f);
  LevelScreen* screen = enterMap();
  ASSERT_TRUE(screen->dailyChallengeBadge->isVisible());
  DailyChallengePopup* popup = open(screen);
  engine::Clock::instance().setNow(localTime(2026, 3, 15, 0, 0, 1));
  step();
  EXPECT_EQ(savedInt("ResetDailyChallenge"), 15);
  EXPECT_FALSE(screen->dailyChallengeBadge->isVisible());
  ASSERT_EQ(popup->panelCount(), 3);
  for (int k = 0; k < 3; ++k) {
    const int kind = popup->panelKind(k);
    EXPECT_TRUE(kind == GetWhichDailyChallengeSet(0) || kind == GetWhichDailyChallengeSet(1) ||
                kind == GetWhichDailyChallengeSet(2))
        << kind;
    EXPECT_EQ(state(popup, k), "progress");
  }
  DailyChallengeAddWatchAd();
  advance(0.5);
  EXPECT_EQ(dailyChallengeToday(DC_WATCH_AD).count, 1) << "no second reset the same day";
  EXPECT_EQ(labelText(popup->timerLabel()), "23:59:59");

  popup->HidePopup();
  advance(1.2);
  ASSERT_EQ(screen->getChildByTag(TAG_SUB_POPUP), nullptr);
  engine::Clock::instance().setNow(localTime(2026, 3, 16, 0, 0, 5));
  advance(0.5);
  EXPECT_EQ(savedInt("ResetDailyChallenge"), 15);
}

// A popup built on a day whose reset has not run yet (the game left open over midnight) starts with the
// new day's set.
TEST_F(DailyChallenges, ABuildOnANewDayResetsFirst) {
  setToday(0, 1, 2);
  countedToday(DC_WATCH_AD, 3, 100.0f);
  engine::Clock::instance().setNow(localTime(2026, 3, 15, 9, 0, 0));
  DailyChallengePopup* popup = open(host);
  EXPECT_EQ(savedInt("ResetDailyChallenge"), 15);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(state(popup, k), "progress");
}

// The map's daily-challenge button opens the popup at z 101, tag 1001.
TEST_F(DailyChallenges, TheMapsButtonOpensThePopup) {
  LevelScreen* screen = enterMap();
  tapOn(screen->button(LevelScreen::Button::DailyChallenge));
  step();
  auto* popup = dynamic_cast<DailyChallengePopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Z_MENU_POPUP);
}

// A claimed panel is greyed whole to (100, 100, 100): under that grey the brown title of its light
// header stands at about 1.2:1 whatever the card's colours.
engine_test::LayoutRules challengeRules() {
  engine_test::LayoutRules rules = rewards_test::popupRules();
  rules.allowed = {{"low contrast", "\"Completion Challenge\"", "DailyChallengePopup_ButtonBg.png"}};
  return rules;
}

TEST_F(DailyChallenges, Screenshot) {
  setToday(1, 3, 4);
  countedToday(DC_TREAT_CUSTOMER, 50, 100.0f);
  countedToday(DC_COMPLETE_LEVEL, 5, 100.0f);
  saveBool(claimedKey(DC_COMPLETE_LEVEL), true);
  countedToday(DC_GET_COINS, 420, 42.0f);
  LevelScreen* screen = enterMap();
  DailyChallengePopup* popup = open(screen);
  rewardScreenshot("daily_challenges", popup, challengeRules());
}

}  // namespace
