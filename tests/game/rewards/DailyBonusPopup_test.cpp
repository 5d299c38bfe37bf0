#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "menus/MainScreen.h"
#include "rewards/DailyBonusPopup.h"
#include "rules/Currency.h"
#include "rules/DailyBonus.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "popups/PopupTags.h"

namespace {

using engine::Vec2;

class DailyBonus : public rewards_test::RewardsFixture {
 protected:
  void setToday(int year, int month, int day) { engine::Clock::instance().setNow(localTime(year, month, day, 12, 0, 0)); }
  // A popup as the title adds it, after its own 1 s wait and its entry (the dimmer idle again).
  DailyBonusPopup* open() {
    DailyBonusPopup* popup = DailyBonusPopup::create();
    host->addChild(popup, MainScreen::kBonusZ, TAG_MODAL_POPUP);
    advance(DailyBonusPopup::kShowDelay + 1.1);
    return popup;
  }
  // The popup with the streak at `days` (stored as yesterday's count).
  DailyBonusPopup* openAtStreak(int days) {
    setToday(2026, 3, 14);
    saveInt("DailyBonusDate", 13);
    saveInt("CurrentDayCount", days - 1);
    return open();
  }
  MainScreen* enterTitle() {
    director().replaceScene(MainScreen::createScene());
    step();
    engine::Scene* scene = currentScene();
    return dynamic_cast<MainScreen*>(scene->getChildren().front());
  }
};

struct StreakCase {
  const char* name;
  int storedDate, storedCount, today;
  int days;
};

class DailyBonusStreak : public DailyBonus, public ::testing::WithParamInterface<StreakCase> {};

// The streak grows when today's day of the month follows the stored one, else starts again at 1; the
// day and the count are stored when the popup is built.
TEST_P(DailyBonusStreak, CountsConsecutiveDays) {
  const StreakCase& c = GetParam();
  saveInt("DailyBonusDate", c.storedDate);
  saveInt("CurrentDayCount", c.storedCount);
  setToday(2026, c.today == 1 ? 4 : 3, c.today);
  DailyBonusPopup* popup = DailyBonusPopup::create();
  host->addChild(popup);
  EXPECT_EQ(popup->dayCount(), c.days);
  EXPECT_EQ(savedInt("CurrentDayCount"), c.days);
  EXPECT_EQ(savedInt("DailyBonusDate"), c.today);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyBonusStreak,
                         ::testing::Values(StreakCase{"FirstEver", 0, 0, 14, 1}, StreakCase{"FirstEverOnThe1st", 0, 0, 1, 1},
                                           StreakCase{"The5thThenThe6th", 5, 4, 6, 5},
                                           StreakCase{"The31stThenThe1st", 31, 9, 1, 1},
                                           StreakCase{"AMissedDay", 12, 3, 14, 1},
                                           StreakCase{"ABrokenStoredCount", 13, -7, 14, 1}),
                         rewards_test::RowName());

struct PageCase {
  int days;
  int lit;
  int firstDay;
};

// The streak picks the page of seven boxes (10 coins per day number); today's box is lit and every box
// up to it can be collected.
TEST_F(DailyBonus, TheStreakPicksThePageAndTheBoxes) {
  const PageCase cases[] = {{1, 0, 1}, {3, 2, 1}, {7, 6, 1}, {8, 0, 8}, {16, 1, 15}};
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.days);
    DailyBonusPopup* popup = openAtStreak(c.days);
    ASSERT_EQ(popup->dayCount(), c.days);
    for (int i = 0; i < DailyBonusPopup::kBoxes; ++i) {
      const int day = c.firstDay + i;
      EXPECT_EQ(labelText(popup->dayLabel(i)), formatText("Day%d", day));
      EXPECT_EQ(labelText(popup->amountLabel(i)), formatText("%d", 10 * day));
      EXPECT_EQ(popup->coin(i)->getColor().r, i == c.lit ? 255 : 100);
      EXPECT_EQ(popup->isCollectable(i), i <= c.lit);
    }
    popup->removeFromParent();
  }
}

// One collection: stored at the tap, on the bar's coin label when the icons land (1.65 s), the popup
// deaf from the tap on and gone about 3 s after it; a box beyond today does nothing.
TEST_F(DailyBonus, OneCollectionPaysAndThePopupLeaves) {
  DailyBonusPopup* popup = openAtStreak(3);
  const int coins = getCoin();
  tapOn(popup->box(4));
  EXPECT_EQ(getCoin(), coins) << "a box after today's does nothing";
  tapOn(popup->box(1));
  EXPECT_EQ(getCoin(), coins + 20);
  EXPECT_EQ(labelText(popup->topPanel()->countLabel(0)), std::to_string(coins));
  tapOn(popup->box(2));
  EXPECT_EQ(getCoin(), coins + 20) << "one box per opening";
  advance(1.7);
  EXPECT_EQ(labelText(popup->topPanel()->countLabel(0)), std::to_string(coins + 20));
  advance(1.0);
  EXPECT_EQ(host->getChildByTag(TAG_MODAL_POPUP), popup);
  advance(0.5);
  EXPECT_EQ(host->getChildByTag(TAG_MODAL_POPUP), nullptr);
}

// The popup shows itself 1 s after it is built; its close sprite stays off the screen but still pops
// in with its sound 1.5 s after the show.
TEST_F(DailyBonus, ItShowsItselfAndItsCloseStaysAway) {
  setToday(2026, 3, 14);
  DailyBonusPopup* popup = DailyBonusPopup::create();
  host->addChild(popup, MainScreen::kBonusZ, TAG_MODAL_POPUP);
  advance(0.9);
  EXPECT_EQ(popup->protocol().dimmer()->getOpacity(), 0);
  const int zooms = effectsPlayed("ItemZoom.mp3");
  advance(1.2);
  EXPECT_EQ(popup->protocol().dimmer()->getOpacity(), DailyBonusPopup::kDimmerOpacity);
  EXPECT_EQ(effectsPlayed("ItemZoom.mp3"), zooms);
  advance(0.45);
  EXPECT_EQ(effectsPlayed("ItemZoom.mp3"), zooms + 1) << "2.5 s after the popup was built";
  EXPECT_GT(popup->closeSprite()->getPositionX(), 10000.0f);
}

struct OfferCase {
  const char* name;
  int installDay;
  int offeredDate;          // "DailyBonusOfferDate" before (0: never written)
  bool todaysFlag;          // "DailyBonusPopup_<today>" before
  int year, month, day;     // today
  bool offers;
};

class DailyBonusOffer : public DailyBonus, public ::testing::WithParamInterface<OfferCase> {};

// Once a calendar day, never on the install day's number, nothing while the clock stands before the
// last offer; an old save (no offer date) is decided once by today's flag.
TEST_P(DailyBonusOffer, OncePerCalendarDay) {
  const OfferCase& c = GetParam();
  saveInt("InstallDate", c.installDay);
  if (c.offeredDate != 0) saveInt("DailyBonusOfferDate", c.offeredDate);
  saveBool(formatText("DailyBonusPopup_%d", c.day), c.todaysFlag);
  setToday(c.year, c.month, c.day);
  EXPECT_EQ(takeDailyBonusOffer(), c.offers);
  EXPECT_FALSE(takeDailyBonusOffer()) << "a second look the same day";
  if (c.offers) {
    EXPECT_EQ(savedInt("DailyBonusOfferDate"), c.year * 10000 + c.month * 100 + c.day);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBonusOffer,
    ::testing::Values(OfferCase{"TheInstallDay", 14, 0, false, 2026, 3, 14, false},
                      OfferCase{"TheNextDay", 14, 20260314, false, 2026, 3, 15, true},
                      OfferCase{"ALaterMonthsSameDayNumber", 14, 20260315, true, 2026, 4, 15, true},
                      OfferCase{"TheInstallDaysNumberALaterMonth", 14, 20260313, false, 2026, 4, 14, false},
                      OfferCase{"AClockSetBack", 14, 20260320, false, 2026, 3, 16, false},
                      OfferCase{"AnOldSaveWithTodayOpen", 14, 0, false, 2026, 3, 16, true},
                      OfferCase{"AnOldSaveWithTodayUsed", 14, 0, true, 2026, 3, 16, false}),
    rewards_test::RowName());

// An old save whose day flags are all set gets its offer from the next day on.
TEST_F(DailyBonus, AnOldSaveWithEveryDayUsedIsOfferedTomorrow) {
  saveInt("InstallDate", 2);
  for (int day = 1; day <= 31; ++day) saveBool(formatText("DailyBonusPopup_%d", day), true);
  setToday(2026, 3, 16);
  EXPECT_FALSE(takeDailyBonusOffer());
  setToday(2026, 3, 17);
  EXPECT_TRUE(takeDailyBonusOffer());
}

// The title adds the popup at z 100000, tag 2373, and takes no tap while it exists: a quick tap on play
// does not leave the day's bonus behind.
TEST_F(DailyBonus, TheTitleOffersItAndStaysDeafUntilItIsCollected) {
  saveInt("InstallDate", 2);
  setToday(2026, 3, 16);
  MainScreen* title = enterTitle();
  auto* popup = dynamic_cast<DailyBonusPopup*>(title->getChildByTag(MainScreen::kModalTag));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), MainScreen::kBonusZ);
  advance(0.3);
  tapOn(title->playButton());
  advance(1.5);
  EXPECT_EQ(title->background()->getNumberOfRunningActions(), 0) << "the play tap was not taken";
  advance(0.6);
  tapOn(popup->box(0));
  advance(0.5);
  tapOn(title->playButton());
  EXPECT_EQ(title->background()->getNumberOfRunningActions(), 0) << "deaf until the popup has gone";
  advance(3.0);
  ASSERT_EQ(title->getChildByTag(MainScreen::kModalTag), nullptr);
  tapOn(title->playButton());
  EXPECT_GT(title->background()->getNumberOfRunningActions(), 0);

  director().replaceScene(MainScreen::createScene());
  step();
  EXPECT_EQ(currentScene()->getChildren().front()->getChildByTag(MainScreen::kModalTag), nullptr) << "once a day";
}

TEST_F(DailyBonus, Screenshots) {
  for (int days : {3, 8}) {
    saveInt("InstallDate", 2);
    setToday(2026, 3, 14);
    saveInt("DailyBonusDate", 13);
    saveInt("CurrentDayCount", days - 1);
    saveInt("DailyBonusOfferDate", 20260313);
    MainScreen* title = enterTitle();
    advance(3.0);
    engine::Node* popup = title->getChildByTag(MainScreen::kModalTag);
    ASSERT_NE(popup, nullptr);
    rewardScreenshot(formatText("daily_bonus_day_%d", days), popup, rewards_test::popupRules());
  }
}

}  // namespace
