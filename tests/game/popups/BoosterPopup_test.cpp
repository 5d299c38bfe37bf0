// The booster popup: locked rows, purchases checked and paid at the tap, the pause after a purchase,
// and its hand-over with the level start popup.
#include <algorithm>
#include <string>

#include "rules/Currency.h"
#include "PopupFixture.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "popups/BoosterPopup.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace popup_test {
namespace {

// Drives the booster popup by simulated taps on a stepped clock and reads the results from saved
// values, labels and child nodes. The fixture's open() saves the reach level, shows the popup and
// waits until its list accepts touches, and buy() then scrolls to a row and taps it. Tests that
// care about the time before the list is usable, or about opening from the start popup, build the
// popup themselves. Saved diamonds and reach level have to be written before the popup that
// depends on them is shown.
constexpr double kListUsable = 2.5;  // 1.4 s until the list is enabled, 1 s of scrolling

class BoosterPopupTest : public PopupFixture {
 protected:
  BoosterPopup* open(int reach) {
    saveInt("ReachLevel", reach);
    BoosterPopup* popup = BoosterPopup::create();
    host->addChild(popup, Z_MENU_POPUP, TAG_BOOSTER_POPUP);
    popup->ShowPopup();
    advance(kListUsable);
    return popup;
  }
  // Scrolls the row's buy button into the list's view and taps it.
  void buy(BoosterPopup* popup, int row) {
    engine::ScrollView* list = popup->list();
    const float rowY = popup->buyButton(row)->getPositionY();
    // The container's y plus rowY comes to kListHeight / 2, so the button lies at mid-height of
    // the view, where a tap can land on it.
    list->setInnerContainerPosition(engine::Vec2(0, BoosterPopup::kListHeight / 2.0f - rowY));
    tapOn(popup->buyButton(row));
  }
  static InsufficientPopup* insufficientOver(BoosterPopup* popup) {
    return dynamic_cast<InsufficientPopup*>(popup->getChildByTag(TAG_BOOSTER_INSUFFICIENT));
  }
};

TEST_F(BoosterPopupTest, TooFewDiamondsOpenTheDiamondPopupAndBuyNothing) {
  saveInt("GameDiamond", 4);
  BoosterPopup* popup = open(30);
  const int owned = GetBoosterValue(BOOSTER_SPEED_UP);
  buy(popup, BOOSTER_SPEED_UP);
  InsufficientPopup* insufficient = insufficientOver(popup);
  ASSERT_NE(insufficient, nullptr);
  EXPECT_EQ(insufficient->type(), 1);
  EXPECT_EQ(insufficient->getLocalZOrder(), Z_BOOSTER_INSUFFICIENT);
  // The wait gives a late payment or a late delivery time to show up before the balance and count
  // are compared.
  advance(2.0);
  EXPECT_EQ(getDiamond(), 4);
  EXPECT_EQ(GetBoosterValue(BOOSTER_SPEED_UP), owned);
}

TEST_F(BoosterPopupTest, APurchasePaysAtTheTapAndPausesTheButtonsForOnePointTwoSeconds) {
  // The extra tips cost 10, so 12 diamonds leave 2, which is deliberately too little for the next
  // purchase.
  saveInt("GameDiamond", 12);
  BoosterPopup* popup = open(30);
  const int owned = GetBoosterValue(BOOSTER_EXTRA_TIPS);
  buy(popup, BOOSTER_EXTRA_TIPS);
  EXPECT_EQ(GetBoosterValue(BOOSTER_EXTRA_TIPS), owned + 1);
  EXPECT_EQ(popup->countLabel(BOOSTER_EXTRA_TIPS)->getString(), std::to_string(owned + 1));
  EXPECT_EQ(getDiamond(), 2) << "paid at the tap, not when the diamonds arrive";
  advance(1.1);
  buy(popup, BOOSTER_MORE_CUSTOMERS);  // inside the pause: ignored
  // With 2 diamonds an accepted tap would have opened the diamond popup, so its absence proves
  // that the tap was ignored.
  EXPECT_EQ(insufficientOver(popup), nullptr);
  advance(0.2);
  buy(popup, BOOSTER_MORE_CUSTOMERS);  // 1.3 s after: accepted, and 2 diamonds are not enough for 5
  EXPECT_NE(insufficientOver(popup), nullptr);
  advance(2.0);
  EXPECT_EQ(getDiamond(), 2) << "the flight takes nothing more";
}

TEST_F(BoosterPopupTest, RowsAboveTheReachLevelAreGreyAndDoNotSell) {
  saveInt("GameDiamond", 100);
  BoosterPopup* popup = open(12);
  for (int row = 0; row < BoosterPopup::kRows; ++row) {
    SCOPED_TRACE(row);
    // At reach level 12 the first two rows are open and the rest are locked.
    const bool locked = row >= 2;
    EXPECT_EQ(popup->isRowLocked(row), locked);
    EXPECT_EQ(popup->buyButton(row)->isEnabled(), !locked);
    // Comparing the colour test with locked checks both directions: locked rows are grey and open
    // rows are not.
    EXPECT_EQ(popup->rowPanel(row)->getColor() == engine::Color3B(100, 100, 100), locked);
  }
  const int owned = GetBoosterValue(BOOSTER_MORE_TIME);
  // With 100 diamonds in hand, a shortage cannot be the reason why nothing is sold.
  buy(popup, BOOSTER_MORE_TIME);
  EXPECT_EQ(GetBoosterValue(BOOSTER_MORE_TIME), owned);
  EXPECT_EQ(getDiamond(), 100);
}

TEST_F(BoosterPopupTest, TheListIsUnusableUntilItHasBeenEnabled) {
  saveInt("ReachLevel", 30);
  saveInt("GameDiamond", 100);
  BoosterPopup* popup = BoosterPopup::create();
  host->addChild(popup);
  popup->ShowPopup();
  // 1.35 s stops just short of the 1.4 s at which the list is enabled; the later 0.1 s step
  // crosses it. open() would wait past both.
  advance(1.35);
  EXPECT_FALSE(popup->isListEnabled());
  buy(popup, 0);
  EXPECT_EQ(getDiamond(), 100);
  advance(0.1);
  EXPECT_TRUE(popup->isListEnabled());
}

TEST_F(BoosterPopupTest, OverTheStartPopupItUpdatesTheSlotAndShowsTheStartPopupAgain) {
  saveInt("ReachLevel", 30);
  // With reach level 30, a threshold of 1 opens the speed-up and 200 locks the others, so the
  // speed-up is what slot 0 offers.
  for (int b = 0; b < kBoosterKinds; ++b) setBoosterSelectUnlockLevel(b, b == BOOSTER_SPEED_UP ? 1 : 200);
  saveInt("GameDiamond", 20);
  CurrentLevel = 5;
  CurrentPhase = 1;
  LevelStartPopup* start = LevelStartPopup::create();
  host->addChild(start, Z_MENU_POPUP, TAG_START_POPUP);
  start->ShowPopup();
  advance(2.5);
  // The slot opens the shop only because none is owned; with one in stock the same tap would
  // choose the booster.
  ASSERT_EQ(GetBoosterValue(BOOSTER_SPEED_UP), 0);
  tapOn(start->slot(0));
  BoosterPopup* booster = nullptr;
  for (engine::Node* child : start->getChildren()) {
    if (auto* found = dynamic_cast<BoosterPopup*>(child)) booster = found;
  }
  ASSERT_NE(booster, nullptr) << "added to the start popup, which exits";
  EXPECT_TRUE(start->protocol().isDeaf());
  advance(1.0);
  EXPECT_TRUE(booster->protocol().isSwallowingTouches()) << "shown at the end of the start popup's exit";
  advance(kListUsable);
  buy(booster, BOOSTER_SPEED_UP);
  EXPECT_EQ(start->slotCountLabel(0)->getString(), "1");
  // 1.5 s outlasts the 1.2 s pause that follows a purchase, so the close tap is not lost.
  advance(1.5);
  tapOn(booster->closeButton());
  advance(1.0);
  EXPECT_EQ(start->getChildrenCount(), 2u) << "only the dimmer and the panel are left";
  advance(2.5);  // the start popup entered again
  // The same slot now holds one bought booster, so this tap selects it instead of opening the shop
  // again.
  tapOn(start->slot(0));
  EXPECT_TRUE(getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP)) << "the start popup is back and the slot chooses";
}

}  // namespace
}  // namespace popup_test
