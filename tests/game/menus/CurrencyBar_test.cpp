/*
 * Runs the map's currency bar, LS_TopPanel, on the menu fixture's host and compares its labels,
 * boxes and timer with the saved counts. Tests put the counts and the energy stamp in the store
 * first and add the bar after, because its first frame applies the refill from them. Time moves in
 * two ways: the engine clock is set or advanced for the energy timer, while frames are played for
 * drops and icon flights. The flight tests keep the stored amount and the displayed amount apart,
 * since the store changes at the call and the label only when icons land.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MenusFixture.h"
#include "rules/Currency.h"
#include "rules/EnergyTimer.h"
#include "rules/SavedValues.h"
#include "services/CurrencyFlight.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "popups/BoosterPopup.h"
#include "popups/LevelStartPopup.h"
#include "rewards/StorePopup.h"

namespace {

// Takes a case's name from its row, for any row type with a `name`. GoogleTest needs these names
// unique within a suite and made of letters, digits or underscores.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

using engine::Vec2;
using menus_test::MenusFixture;

class CurrencyBar : public MenusFixture {
 protected:
  // The stamp `age` seconds before the fixture's clock.
  void stampSecondsAgo(long age) {
    // The stamp is taken from the clock, so the clock goes back by `age`, the stamp is saved, and
    // the clock returns to noon. An age of 180 leaves a stamp of 11:57:00.
    engine::Clock::instance().setNow(localTime(2026, 3, 14, 12, 0, 0) - age);
    saveEnergyStamp();
    engine::Clock::instance().setNow(localTime(2026, 3, 14, 12, 0, 0));
  }
  // Compares the five saved fields with the clock, to the second. The month is counted from 0, as
  // in `tm_mon`, and the year is not compared.
  bool stampIsNow() const {
    const std::tm now = engine::Clock::instance().localNow();
    return savedInt("GlobalTimerSavedMonth") == now.tm_mon && savedInt("GlobalTimerSavedDay") == now.tm_mday &&
           savedInt("GlobalTimerSavedHour") == now.tm_hour && savedInt("GlobalTimerSavedMin") == now.tm_min &&
           savedInt("GlobalTimerSavedSec") == now.tm_sec;
  }
};

struct TimerRow {
  const char* name;
  int energy;
  long stampAge;  // seconds; -1 leaves the stamp unwritten (a fresh install)
  int energyAfter;
  // Compared only when `shown` is true, so a row with a hidden timer can leave it empty.
  const char* label;
  bool shown;
  bool stampRenewed;
};

class EnergyTimerRows : public CurrencyBar, public ::testing::WithParamInterface<TimerRow> {};

// The first frame of a bar applies the refill and shows the time to the next gain.
TEST_P(EnergyTimerRows, TheFirstFrameRefillsAndShowsTheTimeToTheNextGain) {
  const TimerRow& row = GetParam();
  saveInt("GamePower", row.energy);
  // Without this call the store holds no stamp at all, which is the fresh install case.
  if (row.stampAge >= 0) stampSecondsAgo(row.stampAge);
  LS_TopPanel* bar = addBar();
  EXPECT_EQ(getPower(), row.energyAfter);
  EXPECT_EQ(bar->energyTimer()->isVisible(), row.shown);
  if (row.shown) {
    EXPECT_EQ(labelText(bar->energyTimerLabel()), row.label);
  }
  // Checked both ways: a row with false also proves that the old stamp was kept. For the 86400 s
  // row above the cap, only the day differs, as the stamp has the same time of day.
  EXPECT_EQ(stampIsNow(), row.stampRenewed);
}

// A whole period is 180 s and adds 5, up to 50. With 2 * 180 + 90 = 450 s, two periods take 30 to
// 40 and the odd 90 s are dropped, so the label starts again at 03:00. A day is 480 periods, which
// would add 2400, but 40 stops at 50. An energy of 70 is already past the cap and is neither
// raised nor cut.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnergyTimerRows,
    ::testing::Values(TimerRow{"OneSecondToGo", 45, 179, 45, "00:01", true, false},
                      TimerRow{"AWholePeriodAddsFive", 45, 180, 50, "00:00", true, true},
                      TimerRow{"TwoPeriodsAndABitDropTheBit", 30, 2 * 180 + 90, 40, "03:00", true, true},
                      TimerRow{"ADayLaterFillsToTheCap", 40, 86400, 50, "03:00", true, true},
                      TimerRow{"AFreshInstallFillsAtOnce", 20, -1, 50, "03:00", true, true},
                      TimerRow{"RewardsAboveTheCapStay", 70, 86400, 70, "", false, false}),
    RowName());

TEST_F(CurrencyBar, AtTheCapTheTimerHidesOnTheNextFrameAndStampsThatMoment) {
  saveInt("GamePower", 45);
  stampSecondsAgo(180);
  LS_TopPanel* bar = addBar();
  ASSERT_EQ(getPower(), 50);
  EXPECT_TRUE(bar->energyTimer()->isVisible()) << "the frame that refilled still shows the timer";
  // Moves the clock off the refill's own stamp. Without these 7 s the last check would pass on
  // that older stamp even if hiding the timer stored nothing.
  engine::Clock::instance().advance(7);
  step();
  EXPECT_FALSE(bar->energyTimer()->isVisible());
  EXPECT_TRUE(stampIsNow()) << "hiding the timer stores the moment";
}

TEST_F(CurrencyBar, TheTimerCountsDownFromThreeMinutesAndAddsFiveAtZero) {
  saveInt("GamePower", 40);
  stampSecondsAgo(0);
  LS_TopPanel* bar = addBar();
  EXPECT_EQ(labelText(bar->energyTimerLabel()), "03:00");
  engine::Clock::instance().advance(1);
  step();
  EXPECT_EQ(labelText(bar->energyTimerLabel()), "02:59");
  // 1 + 178 = 179 s since the stamp, one second short of the gain, so the energy must still be 40.
  engine::Clock::instance().advance(178);
  step();
  EXPECT_EQ(labelText(bar->energyTimerLabel()), "00:01");
  EXPECT_EQ(getPower(), 40);
  engine::Clock::instance().advance(1);
  step();
  EXPECT_EQ(getPower(), 45);
  // The gain renews the stamp; the label is read one frame later, when it counts from the new one.
  step();
  EXPECT_EQ(labelText(bar->energyTimerLabel()), "03:00") << "counted from the new stamp";
}

TEST_F(CurrencyBar, ADecemberStampReadInJanuaryAddsNothingAndIsRenewed) {
  // The saved month goes from 11 to 0 here, so the stamp looks later than the clock. 34 hours have
  // really passed, yet the energy stays at 30 and a full 180 s period begins.
  engine::Clock::instance().setNow(localTime(2026, 12, 31, 23, 0, 0));
  saveEnergyStamp();
  engine::Clock::instance().setNow(localTime(2027, 1, 2, 9, 0, 0));
  saveInt("GamePower", 30);
  EXPECT_FLOAT_EQ(InitEnergyTimer(), 180.0f);
  EXPECT_EQ(getPower(), 30);
  EXPECT_EQ(savedInt("GlobalTimerSavedMonth"), 0);
  EXPECT_EQ(savedInt("GlobalTimerSavedDay"), 2);
}

TEST_F(CurrencyBar, BoxesDropInOverOneAndAHalfSecondsAndShowTheCounts) {
  saveInt("GameCoin", 1234);
  saveInt("GameDiamond", 56);
  saveInt("GamePower", 50);
  LS_TopPanel* bar = addBar();
  // The boxes start far above their resting height of 605, so the later position checks prove a
  // movement.
  EXPECT_GT(bar->box(kCurrencyCoins)->getPositionY(), 1000.0f);
  advance(LS_TopPanel::kEntrySeconds);
  const Vec2 places[3] = {Vec2(323, 605), Vec2(550, 605), Vec2(771, 605)};
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_NEAR(bar->box(kind)->getPositionX(), places[kind].x, 0.01f);
    EXPECT_NEAR(bar->box(kind)->getPositionY(), places[kind].y, 0.01f);
  }
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyCoins)), "1234");
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyDiamonds)), "56");
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyEnergy)), "50");
  EXPECT_FALSE(bar->energyTimer()->isVisible());
}

TEST_F(CurrencyBar, IsAddtoStoreRewritesTheLabelsOnceAndIsCleared) {
  LS_TopPanel* bar = addBar();
  // Saved after the bar was added, so its labels still hold the earlier counts until the flag is
  // raised.
  saveInt("GameCoin", 777);
  saveInt("GameDiamond", 88);
  step();
  EXPECT_NE(labelText(bar->countLabel(kCurrencyCoins)), "777") << "nothing tells the bar yet";
  saveBool("IsAddtoStore", true);
  step();
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyCoins)), "777");
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyDiamonds)), "88");
  EXPECT_FALSE(savedBool("IsAddtoStore"));
}

struct FlightRow {
  const char* name;
  int kind;
  // The balance before the flight; `amount` is signed, and a negative one is a spend.
  int start;
  int amount;
  int stored;  // right after the call
};

class FlyIn : public CurrencyBar, public ::testing::WithParamInterface<FlightRow> {};

// The change is stored at the call; the counter shows it when the third icon lands, 1.65 s later.
TEST_P(FlyIn, StoresAtTheCallAndTheCounterChangesWhenTheThirdIconLands) {
  const FlightRow& row = GetParam();
  const char* keys[3] = {"GameCoin", "GameDiamond", "GamePower"};
  saveInt(keys[row.kind], row.start);
  // A missing stamp would fill the energy to 50 on the bar's first frame, and the energy rows
  // would not start from their 20 or 40.
  stampSecondsAgo(0);
  LS_TopPanel* bar = addBar();
  advance(LS_TopPanel::kEntrySeconds);
  bar->ItemGotoPanelEffect(row.kind, row.amount, Vec2(568, 320));
  EXPECT_EQ(storedCurrency(row.kind), row.stored);
  // Stops 0.05 s before the third icon lands; the 0.1 s step further down then crosses that
  // moment.
  advance(kCurrencyFlightLastArrival - 0.05);
  EXPECT_EQ(labelText(bar->countLabel(row.kind)), std::to_string(row.start)) << "icons still flying";
  EXPECT_EQ(effectsPlayed("coin go effect.mp3"), 1);
  advance(0.1);
  EXPECT_EQ(labelText(bar->countLabel(row.kind)), std::to_string(row.stored));
  EXPECT_EQ(currencyInFlight(row.kind), 0);
}

// In the overspending row 300 - 500 would be -200; the stored balance stops at 0 and the label
// follows it.
INSTANTIATE_TEST_SUITE_P(Rows, FlyIn,
                         ::testing::Values(FlightRow{"CoinsEarned", kCurrencyCoins, 100, 500, 600},
                                           FlightRow{"CoinsSpent", kCurrencyCoins, 900, -500, 400},
                                           FlightRow{"ASpendPastTheBalanceLandsOnZero", kCurrencyCoins, 300, -500, 0},
                                           FlightRow{"DiamondsEarned", kCurrencyDiamonds, 5, 20, 25},
                                           FlightRow{"DiamondsSpent", kCurrencyDiamonds, 30, -10, 20},
                                           FlightRow{"EnergyEarned", kCurrencyEnergy, 20, 10, 30},
                                           FlightRow{"EnergySpent", kCurrencyEnergy, 40, -10, 30}),
                         RowName());

TEST_F(CurrencyBar, AnotherKindFliesTheStoreDiamondToTheCornerAndCreditsNothing) {
  LS_TopPanel* bar = addBar();
  const int coins = getCoin();
  const int diamonds = getDiamond();
  const int energy = getPower();
  // Kind 3 lies past the three currencies, so the 500 has no balance to go to.
  bar->ItemGotoPanelEffect(3, 500, Vec2(568, 320));
  const engine::SpriteFrame* storeDiamond = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("StoreDiamond.png");
  // A null frame would also match sprites that have no frame and spoil the count below.
  ASSERT_NE(storeDiamond, nullptr);
  int icons = 0;
  for (engine::Node* child : bar->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    icons += sprite && sprite->getSpriteFrame() == storeDiamond;
  }
  EXPECT_EQ(icons, 3);
  advance(2.0);
  EXPECT_EQ(getCoin(), coins);
  EXPECT_EQ(getDiamond(), diamonds);
  EXPECT_EQ(getPower(), energy);
}

TEST_F(CurrencyBar, ABarRemovedMidFlightHasStoredTheRewardAndLeavesNoLabelOff) {
  saveInt("GameCoin", 100);
  LS_TopPanel* bar = addBar();
  bar->ItemGotoPanelEffect(kCurrencyCoins, 250, Vec2(568, 320));
  // One second is before the last arrival at 1.65 s, so the whole 250 still counts as in flight
  // when the bar goes.
  advance(1.0);
  EXPECT_EQ(currencyInFlight(kCurrencyCoins), 250);
  bar->removeFromParent();
  step();
  EXPECT_EQ(getCoin(), 350);
  EXPECT_EQ(currencyInFlight(kCurrencyCoins), 0) << "the removed flight left the record";
  LS_TopPanel* next = addBar();
  EXPECT_EQ(labelText(next->countLabel(kCurrencyCoins)), "350");
}

TEST_F(CurrencyBar, ABoxTapOpensTheBarsStoreOnItsTabUnlessAMapPopupOrTheStoreHoldsTheBar) {
  LS_TopPanel* bar = addBar();
  advance(LS_TopPanel::kEntrySeconds);
  StorePopup* store = bar->barStorePopup();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getParent(), bar);
  EXPECT_EQ(store->getLocalZOrder(), -1);
  // A running total, so later checks compare it with the count taken just before the tap.
  const auto taps = [] { return effectsPlayed("uicommontap.mp3"); };
  tapOn(bar->box(kCurrencyDiamonds));
  EXPECT_EQ(taps(), 1);
  EXPECT_EQ(store->selectedTab(), kCurrencyDiamonds);
  EXPECT_EQ(IsInAppOpen, 1);
  tapOn(bar->box(kCurrencyCoins));
  EXPECT_EQ(taps(), 1) << "the store shows a panel";

  // The start, booster and rate-us popups leave the bar live; only 1001 locks it. (IsInAppOpen is let
  // go here so that each row asks the box alone.)
  for (int tag : {1006, 1004, 1002}) {
    IsInAppOpen = 0;
    auto* popup = engine::Layer::create();
    host->addChild(popup, 101, tag);
    const int was = taps();
    tapOn(bar->box(kCurrencyEnergy));
    EXPECT_EQ(taps(), was + 1) << tag;
    EXPECT_EQ(store->selectedTab(), kCurrencyEnergy);
    popup->removeFromParent();
  }
  // The energy tap in the loop opened the store again. Letting it go leaves the locking popup as
  // the only reason for the next tap to be refused.
  IsInAppOpen = 0;
  auto* locking = engine::Layer::create();
  host->addChild(locking, 101, LS_TopPanel::kLockingPopupTag);
  int was = taps();
  tapOn(bar->box(kCurrencyCoins));
  EXPECT_EQ(taps(), was);
  locking->removeFromParent();

  bar->DisableTouch();
  // Disabling twice and enabling once must bring the taps back: the lock is a switch, not a
  // counter.
  bar->DisableTouch();
  tapOn(bar->box(kCurrencyCoins));
  EXPECT_EQ(taps(), was);
  bar->EnableTouch();
  tapOn(bar->box(kCurrencyCoins));
  EXPECT_EQ(taps(), was + 1);
  EXPECT_EQ(store->selectedTab(), kCurrencyCoins);
}

TEST_F(CurrencyBar, TheBoosterPopupsSpendCountsTheMapLabelDownWhenItsFirstDiamondArrives) {
  saveInt("GameDiamond", 100);
  CurrentLevel = 5;
  CurrentPhase = 1;
  LS_TopPanel* bar = addBar();
  LevelStartPopup* start = LevelStartPopup::create();
  host->addChild(start, 101, 1006);
  BoosterPopup* booster = BoosterPopup::create();
  start->addChild(booster);
  booster->ShowPopup();
  ASSERT_TRUE(runUntil([&] { return booster->isListEnabled(); }, 3.0));
  // Read from the label, so the test follows whatever price is shown. `atoi` gives 0 for text
  // without a number, which the next check catches.
  const int price = std::atoi(booster->priceLabel(0)->getString().c_str());
  ASSERT_GT(price, 0);
  // Calls the button's handler directly with the end of a touch, without going through a tap on
  // the screen.
  booster->BuyButtonPressed(booster->buyButton(0), static_cast<int>(engine::Widget::TouchEventType::ENDED));
  EXPECT_EQ(getDiamond(), 100 - price) << "spent at the tap";
  advance(kCurrencyFlightArrival - 0.05);
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyDiamonds)), "100");
  advance(0.1);
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyDiamonds)), std::to_string(100 - price));
}

TEST_F(CurrencyBar, TheStartPopupsEnergySpendCountsTheMapLabelDownWhenItsFirstIconArrives) {
  saveInt("GamePower", 40);
  // A stamp of this moment keeps a refill from lifting the 40 before the spend.
  stampSecondsAgo(0);
  CurrentLevel = 3;
  CurrentPhase = 1;
  LS_TopPanel* bar = addBar();
  LevelStartPopup* start = LevelStartPopup::create();
  host->addChild(start, 101, 1006);
  start->ShowPopup();
  advance(2.5);
  tapOn(start->playButton());
  advance(kCurrencyFlightArrival - 0.05);
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyEnergy)), "40");
  // The spend is stored when the first icon arrives; the count-down shows it in that same frame (the
  // bar's own refresh every 0.3 s would show it up to 0.3 s late).
  ASSERT_TRUE(runUntil([] { return getPower() == 30; }, 0.2));
  EXPECT_EQ(labelText(bar->countLabel(kCurrencyEnergy)), "30");
}

TEST_F(CurrencyBar, ScreenshotOfTheBarWithItsEnergyTimer) {
  saveInt("GameCoin", 2450);
  saveInt("GameDiamond", 35);
  saveInt("GamePower", 35);
  // 47 s is less than a period, so the energy stays at 35 and the first frame has 180 - 47 = 133 s
  // to show, 02:13.
  stampSecondsAgo(47);
  addBar();
  advance(LS_TopPanel::kEntrySeconds + 0.2);
  menuScreenshot("currency_bar_timer");
}

}  // namespace
