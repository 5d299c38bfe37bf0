/*
 * Drives the store popup through its tabs, its video offers and the cooldown they share, on a
 * clock the tests move by hand. A typical path presses an offer's handler, lets the host's reward
 * callback run, steps a frame so that the store finds the payment, then checks saved currency,
 * labels and sounds. Stores come from two places that behave differently: the bar's own store
 * credits through the bar and stays parked after closing, while one opened from the insufficient
 * popup pays by its own flight and is removed. Saved values and IsInAppOpen link the steps, so the
 * order of saving, opening and pressing matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "game/menus/MenusFixture.h"
#include "rewards/StorePopup.h"
#include "rules/Currency.h"
#include "rules/SavedValues.h"
#include "rules/VideoCooldown.h"
#include "services/AndroidJNI.h"
#include "services/CurrencyFlight.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "popups/InsufficientPopup.h"
#include "popups/PopupTags.h"

namespace {

// The store at rest keeps every drawn node on the screen.
engine_test::LayoutRules storeRules() {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  return rules;
}

using engine::Vec2;

// Builds the test name suffix from the row's `name`, for both row types here. GoogleTest needs
// these names to be unique within a suite and free of spaces and punctuation, hence
// "AnyOtherTypeCoins".
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

class Store : public menus_test::MenusFixture {
 protected:
  // A store as the insufficient popup leaves it: on the host at z 101, tag 999, shown on `tab`.
  StorePopup* openStore(int tab) {
    StorePopup* store = StorePopup::create();
    host->addChild(store, Z_MENU_POPUP, TAG_STORE_POPUP);
    store->ShowPopup();
    store->ShowPanel(tab);
    advance(2.5);
    return store;
  }
  // The bar's own store opened by a tap on a box, after the bar's entry.
  StorePopup* openBarStore(LS_TopPanel* bar, int tab) {
    advance(LS_TopPanel::kEntrySeconds);
    tapOn(bar->box(tab));
    advance(2.5);
    return bar->barStorePopup();
  }
  // Calls the tab's handler directly with ENDED instead of sending a touch, so it works without
  // the button being hit and proves nothing about whether it can be. A tab outside 0 to 2 presses
  // nothing.
  static void pressVideo(StorePopup* store, int tab) {
    const int ended = static_cast<int>(engine::Widget::TouchEventType::ENDED);
    if (tab == 0) store->CoinButtonPressed(store->videoButton(tab), ended);
    if (tab == 1) store->DiamondButtonPressed(store->videoButton(tab), ended);
    if (tab == 2) store->PowerButtonPressed(store->videoButton(tab), ended);
  }
  // The host pays the video it was last asked for, as its reward callback does.
  void hostPaysTheVideo() {
    // The callback gets a null environment and object, as no Java side runs here. The frame after
    // it gives the store's poll a chance to find the reward flag.
    RH_JNI_NAME(getReward)(nullptr, nullptr);
    step();
  }
  // True only if all three offers are disabled, carry a clock, hide their badge and have a greyed
  // first child. A store built during a cooldown keeps its badges visible, so it fails this check;
  // such a store has to be checked piece by piece.
  static bool offersInCooldown(StorePopup* store) {
    bool all = true;
    for (int tab = 0; tab < StorePopup::kTabs; ++tab) {
      engine::Button* button = store->videoButton(tab);
      const engine::Node* badge = button->getChildByTag(StorePopup::TAG_STORE_VIDEO_ICON);
      all = all && !button->isEnabled() && button->getChildByTag(StorePopup::TAG_STORE_CLOCK) && badge &&
            !badge->isVisible() && button->getChildren().front()->getColor().r == 100;
    }
    return all;
  }
  // Not the plain opposite of offersInCooldown: with one tab still cooling down and another freed,
  // both return false. The tint is read from the button's first child, so the order of its
  // children matters.
  static bool offersAvailable(StorePopup* store) {
    bool all = true;
    for (int tab = 0; tab < StorePopup::kTabs; ++tab) {
      engine::Button* button = store->videoButton(tab);
      const engine::Node* badge = button->getChildByTag(StorePopup::TAG_STORE_VIDEO_ICON);
      all = all && button->isEnabled() && !button->getChildByTag(StorePopup::TAG_STORE_CLOCK) && badge &&
            badge->isVisible() && button->getChildren().front()->getColor().r == 255;
    }
    return all;
  }
  static std::string clock(StorePopup* store, int tab) { return labelText(store->clockLabel(tab)); }
  // The cooldown stamp `age` seconds before the fixture's clock.
  static void cooldownStartedSecondsAgo(long age) {
    const std::time_t now = engine::Clock::instance().now();
    // SetWatchVideoTime takes no time argument, so the clock goes back for the stamp and is then
    // restored. With an age of 180, 120 of the 300 seconds remain; without the restore the full
    // five minutes would.
    engine::Clock::instance().setNow(now - age);
    SetWatchVideoTime();
    saveBool("TimeOver_WatchVideoStore", false);
    engine::Clock::instance().setNow(now);
  }
};

TEST_F(Store, TheChosenTabShowsItsOwnOfferAreaAndTheSelectedTabIgnoresTaps) {
  StorePopup* store = openStore(2);
  // The selected tab is marked by an opacity of 254 against 255, a difference that code can read
  // but a player can't see.
  EXPECT_EQ(store->tabButton(2)->getOpacity(), 254);
  EXPECT_EQ(store->tabButton(0)->getOpacity(), 255);
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_EQ(store->scroll(tab)->isVisible(), tab == 2) << tab;
    EXPECT_EQ(store->scroll(tab)->isEnabled(), tab == 2) << tab;
  }
  const int taps = effectsPlayed("uicommontap.mp3");
  tapOn(store->tabButton(2));
  EXPECT_EQ(effectsPlayed("uicommontap.mp3"), taps) << "the selected tab does nothing";
  tapOn(store->tabButton(0));
  EXPECT_EQ(store->selectedTab(), 0);
  EXPECT_EQ(store->tabButton(0)->getOpacity(), 254);
  EXPECT_EQ(store->tabButton(2)->getOpacity(), 255);
  EXPECT_FALSE(store->scroll(0)->isEnabled()) << "the coin offers wait 1 s the first time";
  advance(StorePopup::kCoinTabWait + 0.05);
  EXPECT_TRUE(store->scroll(0)->isEnabled());
  // Leaves the coin tab and returns with no time passing, so a second wait would show up as a
  // disabled scroll.
  store->ShowPanel(1);
  store->ShowPanel(0);
  EXPECT_TRUE(store->scroll(0)->isEnabled()) << "only the first showing waits";
  // Tabs run from 0 to 2; a number past the end is logged and the current selection stays.
  store->ShowPanel(3);
  EXPECT_EQ(store->selectedTab(), 0);
  EXPECT_TRUE(logs->contains("StorePopup: no tab 3"));
}

// `amount` is what one paid video adds to the currency of `tab`.
struct GrantRow {
  const char* name;
  int tab;
  int amount;
};

class StoreGrant : public Store, public ::testing::WithParamInterface<GrantRow> {};

// A video paid on any tab puts all three offers into the cooldown and credits through the bar.
TEST_P(StoreGrant, APaidVideoCoolsDownAllOffersAndCreditsThroughTheBar) {
  const GrantRow& row = GetParam();
  saveInt("GamePower", 20);
  LS_TopPanel* bar = addBar();
  StorePopup* store = openBarStore(bar, row.tab);
  ASSERT_TRUE(offersAvailable(store));
  const int before = storedCurrency(row.tab);
  const std::string shownBefore = labelText(bar->countLabel(row.tab));
  pressVideo(store, row.tab);
  EXPECT_EQ(javaCalls.count("showVideoAd"), 1);
  // The press records which reward was asked for; the currency itself must not move until the
  // callback has run.
  EXPECT_EQ(savedString("TempItem"), StorePopup::kRewardKeys[row.tab]);
  step(5);
  EXPECT_EQ(storedCurrency(row.tab), before) << "nothing without a paid video";
  hostPaysTheVideo();
  EXPECT_TRUE(offersInCooldown(store));
  EXPECT_EQ(clock(store, 0), "05:00");
  EXPECT_FALSE(savedBool(StorePopup::kRewardKeys[row.tab])) << "the flag is taken";
  EXPECT_FALSE(savedBool("TimeOver_WatchVideoStore"));
  EXPECT_EQ(savedInt("DailyChallengeAddWatchAd"), 1);
  EXPECT_EQ(storedCurrency(row.tab), before + row.amount) << "stored at the grant";
  // Saved currency runs ahead of the bar: the grant is stored at once, while the label keeps its
  // old text until the last icon lands.
  EXPECT_EQ(labelText(bar->countLabel(row.tab)), shownBefore);
  advance(kCurrencyFlightLastArrival + 0.05);
  EXPECT_EQ(labelText(bar->countLabel(row.tab)), std::to_string(before + row.amount));
  EXPECT_EQ(effectsPlayed("coin count.mp3"), 0) << "the bar's flight has no count sound";
}

INSTANTIATE_TEST_SUITE_P(Tabs, StoreGrant,
                         ::testing::Values(GrantRow{"Coins", 0, 100}, GrantRow{"Diamonds", 1, 5},
                                           GrantRow{"Energy", 2, 10}),
                         RowName());

TEST_F(Store, ACooldownWithTwoMinutesLeftShowsTheFirstValueTwiceAndEndsOnTheZeroTick) {
  // Has to come before create(), because the clocks are checked on the new store before a single
  // frame has run.
  cooldownStartedSecondsAgo(180);
  StorePopup* store = StorePopup::create();
  host->addChild(store, Z_MENU_POPUP, TAG_STORE_POPUP);
  for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(clock(store, tab), "02:00") << tab;
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_FALSE(store->videoButton(tab)->isEnabled()) << tab;
    EXPECT_TRUE(store->videoButton(tab)->getChildByTag(StorePopup::TAG_STORE_VIDEO_ICON)->isVisible())
        << "a store built in a cooldown keeps its badges (grey)";
  }
  step();
  advance(1.0);
  EXPECT_EQ(clock(store, 1), "02:00");
  advance(1.0);
  EXPECT_EQ(clock(store, 2), "01:59");
  advance(1.0);
  EXPECT_EQ(clock(store, 0), "01:58");
  // The first tick repeats the starting value, so tick n shows 121 - n seconds: tick 3 gives
  // 01:58, tick 120 gives 00:01, and tick 121 reaches zero and frees the offers.
  advance(117.0);
  EXPECT_EQ(clock(store, 0), "00:01");
  EXPECT_FALSE(store->videoButton(0)->isEnabled());
  advance(1.0);
  EXPECT_TRUE(store->videoButton(0)->isEnabled()) << "freed on the tick that shows 00:00, 121 s in";
  EXPECT_EQ(store->clockLabel(0), nullptr);
  EXPECT_TRUE(savedBool("TimeOver_Coin"));
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_TRUE(store->videoButton(tab)->getChildByTag(StorePopup::TAG_STORE_VIDEO_ICON)->isVisible()) << tab;
  }
}

TEST_F(Store, NoTimeLeftWhenTheCooldownStartsShowsAFullFiveMinutes) {
  StorePopup* store = openStore(0);
  // Stamped after the store is open and with no frame in between, so the clock label comes from
  // the UpdateTimer call. 300 seconds ago leaves nothing of the cooldown, yet the label starts at
  // 05:00, not 00:00.
  cooldownStartedSecondsAgo(300);
  store->UpdateTimer(true);
  EXPECT_EQ(clock(store, 0), "05:00");
}

TEST_F(Store, TheLastRequestedKeyIsTheOneThatPays) {
  saveInt("GameCoin", 100);
  saveInt("GameDiamond", 10);
  StorePopup* store = openStore(0);
  advance(StorePopup::kCoinTabWait);
  // Both requests are made before any payment, so the second key replaces the first in TempItem.
  // One callback then pays 10 + 5 diamonds and no coins.
  pressVideo(store, 0);
  store->ShowPanel(1);
  pressVideo(store, 1);
  hostPaysTheVideo();
  EXPECT_EQ(getDiamond(), 15);
  EXPECT_EQ(getCoin(), 100);
  EXPECT_FALSE(savedBool("CoinBestValue")) << "the second request cleared nothing it did not set";
}

TEST_F(Store, AStaleFlagOfAnotherKeyIsPaidByTheNextPoll) {
  saveInt("GameCoin", 100);
  saveBool("PowerBestValue", true);  // a video paid while its store had gone
  saveInt("GamePower", 10);
  StorePopup* store = openStore(0);
  advance(StorePopup::kCoinTabWait);
  // The reward callback never runs here, so the energy flag saved above is the only one set:
  // energy goes from 10 to 20 although coins were requested.
  pressVideo(store, 0);
  step();
  EXPECT_EQ(getPower(), 20) << "the next poll pays the flag it finds";
  EXPECT_EQ(getCoin(), 100);
  EXPECT_FALSE(savedBool("PowerBestValue"));
}

// `type` is what the insufficient popup is shown with and `tab` is where its store must open. An
// unknown type such as 7 falls back to the coin tab.
struct HandOverRow {
  const char* name;
  int type;
  int tab;
};

class StoreHandOver : public Store, public ::testing::WithParamInterface<HandOverRow> {};

// STORE of the insufficient popup opens a store over the opener on the missing currency; it pays
// through its own flight and removes itself after hiding.
TEST_P(StoreHandOver, TheInsufficientPopupsStoreOpensOnItsTabPaysByItselfAndGoesAfterHiding) {
  const HandOverRow& row = GetParam();
  auto* opener = engine::Layer::create();
  host->addChild(opener, Z_MENU_POPUP, 1004);
  auto* insufficient = InsufficientPopup::create();
  opener->addChild(insufficient, Z_MENU_POPUP, TAG_SUB_POPUP);
  insufficient->ShowPopup(row.type);
  advance(2.5);
  tapOn(insufficient->storeButton());
  advance(1.05);
  // Looked up under the opener, not the host: the new store becomes a sibling of the insufficient
  // popup that launched it.
  auto* store = dynamic_cast<StorePopup*>(opener->getChildByTag(TAG_STORE_POPUP));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), Z_MENU_POPUP);
  EXPECT_EQ(store->selectedTab(), row.tab);
  advance(2.5);
  const int before = storedCurrency(row.tab);
  pressVideo(store, row.tab);
  hostPaysTheVideo();
  // The amounts stand in tab order and repeat those of the StoreGrant rows, so a changed reward
  // has to be edited in both places.
  EXPECT_EQ(storedCurrency(row.tab), before + std::atoi(std::array<const char*, 3>{"100", "5", "10"}[row.tab]));
  // Stops 0.1 s short of the last arrival, then goes 0.05 s past it, which pins the count sound
  // and IsAddtoStore to the landing and not to the grant.
  advance(kCurrencyFlightLastArrival - 0.1);
  EXPECT_EQ(effectsPlayed("coin count.mp3"), 0);
  EXPECT_FALSE(savedBool("IsAddtoStore"));
  advance(0.15);
  EXPECT_EQ(effectsPlayed("coin count.mp3"), 1);
  EXPECT_TRUE(savedBool("IsAddtoStore"));

  tapOn(store->closeButton());
  // Closing takes time: the store still counts as open right after the tap and lets go only once
  // it has hidden.
  EXPECT_EQ(IsInAppOpen, 1);
  advance(1.05);
  EXPECT_EQ(IsInAppOpen, 0);
  EXPECT_EQ(opener->getChildByTag(TAG_STORE_POPUP), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, StoreHandOver,
                         ::testing::Values(HandOverRow{"Coins", 0, 0}, HandOverRow{"Diamonds", 1, 1},
                                           HandOverRow{"Energy", 2, 2}, HandOverRow{"AnyOtherTypeCoins", 7, 0}),
                         RowName());

TEST_F(Store, TheBarsStoreStaysParkedWithItsTabAndAStoreThatLeavesEarlyLetsGoOfTheBoxes) {
  LS_TopPanel* bar = addBar();
  StorePopup* store = openBarStore(bar, kCurrencyEnergy);
  EXPECT_EQ(IsInAppOpen, 1);
  EXPECT_TRUE(store->protocol().isSwallowingTouches());
  tapOn(store->closeButton());
  advance(1.05);
  EXPECT_EQ(IsInAppOpen, 0);
  // The parked store stays in the scene under the bar, so it must stop swallowing touches or it
  // would block whatever lies beneath it.
  EXPECT_FALSE(store->protocol().isSwallowingTouches());
  EXPECT_EQ(bar->barStorePopup(), store);
  EXPECT_EQ(store->getParent(), bar) << "parked, not removed";
  EXPECT_EQ(store->selectedTab(), kCurrencyEnergy);

  StorePopup* other = openStore(1);
  EXPECT_EQ(IsInAppOpen, 1);
  // Removed without its close button, so no hiding runs; leaving the scene must itself reset
  // IsInAppOpen, or it would stay at 1 with no store showing.
  other->removeFromParent();
  EXPECT_EQ(IsInAppOpen, 0) << "a store removed while it showed a panel";
}

TEST_F(Store, ScreenshotsOfTheThreeTabsAndTheCooldown) {
  LS_TopPanel* bar = addBar();
  StorePopup* store = openBarStore(bar, 0);
  menuScreenshot("store_coins", store, storeRules());
  tapOn(store->tabButton(1));
  advance(0.5);
  menuScreenshot("store_diamonds", store, storeRules());
  tapOn(store->tabButton(2));
  advance(0.5);
  menuScreenshot("store_energy", store, storeRules());
  // Kept for last because one paid video puts all three tabs into the cooldown, which would show
  // in any tab picture taken afterwards.
  pressVideo(store, 2);
  hostPaysTheVideo();
  advance(2.5);
  menuScreenshot("store_cooldown", store, storeRules());
}

}  // namespace
