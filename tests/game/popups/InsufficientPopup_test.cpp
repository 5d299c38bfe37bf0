// The insufficient-currency popup's texts per currency, and its STORE hand-over (the store is not in
// the game yet, so it only closes).
#include <string>

#include "rewards/StorePopup.h"
#include "popups/PopupTags.h"
#include "PopupFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "popups/InsufficientPopup.h"

namespace popup_test {
namespace {

// Checks the insufficient-currency popup in two ways: a table of currency types against the texts
// and icon position they produce, and the path from its STORE button to the store. The type passed
// to ShowPopup decides the wording and is also the tab on which the store opens. The button tests
// rely on the tap sound as the sign that a tap was accepted.
struct TextRow {
  std::string name;
  int type;
  std::string title, message;
  float storeIconX;
};

class InsufficientPopupTest : public PopupFixture {};

TEST_F(InsufficientPopupTest, TextsFollowTheMissingCurrency) {
  const TextRow rows[] = {
      {"energy", 2, "Insufficient Energy", "You don't have enough energy to complete this purchase", 34},
      {"diamonds on two lines", 1, "Insufficient \n Diamond", "You don't have enough diamond to complete this purchase", 24},
      {"coins keep the build's texts", 0, "Insufficient Coin", "You don't have enough coin to complete this purchase", 34},
      {"an unknown type shows the coins", 7, "Insufficient Coin", "You don't have enough coin to complete this purchase", 34},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The popup of the previous row is removed first, so the host holds one popup at a time.
    host->removeAllChildren();
    auto* popup = InsufficientPopup::create();
    host->addChild(popup);
    popup->ShowPopup(row.type);
    // The type is kept as given even when the texts fall back: 7 stays 7 while the coin wording is
    // shown.
    EXPECT_EQ(popup->type(), row.type);
    EXPECT_EQ(popup->titleLabel()->getString(), row.title);
    EXPECT_EQ(popup->messageLabel()->getString(), row.message);
    EXPECT_FLOAT_EQ(popup->storeIcon()->getPositionX(), row.storeIconX);
  }
}

TEST_F(InsufficientPopupTest, StoreTwiceClosesOnceAndOpensOneStoreOnTheMissingCurrency) {
  auto* popup = InsufficientPopup::create();
  host->addChild(popup);
  popup->ShowPopup(2);
  advance(1.5);
  tapOn(popup->storeButton());  // still popping in (until 1.65 s): STORE waits for its own actions
  EXPECT_EQ(effectsPlayed("ui sup tap.mp3"), 0);
  // This brings the total to 2.0 s, past the 1.65 s at which the button starts to react.
  advance(0.5);
  tapOn(popup->storeButton());
  // No time passes between the two taps, so the second one arrives while the popup is already
  // closing and must do nothing.
  tapOn(popup->storeButton());
  EXPECT_EQ(effectsPlayed("ui sup tap.mp3"), 1);
  advance(1.0);
  ASSERT_EQ(host->getChildrenCount(), 1u) << "the popup went, one store came";
  auto* store = dynamic_cast<StorePopup*>(host->getChildren().front());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getTag(), TAG_STORE_POPUP);
  EXPECT_EQ(store->getLocalZOrder(), Z_MENU_POPUP);
  EXPECT_EQ(store->selectedTab(), 2);
}

}  // namespace
}  // namespace popup_test
