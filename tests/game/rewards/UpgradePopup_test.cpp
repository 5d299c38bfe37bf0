#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "display/WalkThroughHint.h"
#include "rewards/UpgradeItems.h"
#include "rewards/UpgradePopup.h"
#include "rules/Currency.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace {

using engine::Vec2;

class Upgrades : public rewards_test::RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    saveBool("IsWorkThroughUpgrade", true);  // the walk-through's own tests clear it
  }
  void TearDown() override {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    RewardsFixture::TearDown();
  }
  // An upgrade popup as the map's chain opens it (z 101, tag 1001, y 30) for page `page` with
  // `CurrentLevel` and `CurrentPhase` as given, after its 1.6 s of ignored card taps.
  UpgradePopup* open(engine::Node* parent, int page, int level, int phase) {
    saveInt("UpgradeShow", page);
    CurrentLevel = level;
    CurrentPhase = phase;
    UpgradePopup* popup = UpgradePopup::create();
    parent->addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
    popup->ShowPopup();
    popup->setPositionY(30);
    advance(UpgradePopup::kInputBlock + 0.1);
    return popup;
  }
  static bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  }
  static int filledBars(UpgradePopup* popup, int item) {
    int n = 0;
    for (int j = 1; j <= 3; ++j) {
      auto* bar = dynamic_cast<engine::Sprite*>(popup->card(item)->getChildByTag(UpgradePopup::TAG_BAR_BASE + j));
      n += bar && bar->isVisible() && shows(bar, "UpgradePopup_Fill.png");
    }
    return n;
  }
  static bool hasBadge(UpgradePopup* popup, int item) {
    return popup->card(item)->getChildByTag(UpgradePopup::TAG_BADGE) != nullptr;
  }
  static bool overlayShown(UpgradePopup* popup, int item, int tag) {
    const engine::Node* overlay = popup->design(item)->getChildByTag(tag);
    return overlay && overlay->isVisible();
  }
  static std::vector<int> shownCards(UpgradePopup* popup) {
    std::vector<int> shown;
    for (int item = 0; item < kUpgradeItems; ++item) {
      if (popup->card(item)->isVisible()) shown.push_back(item);
    }
    return shown;
  }
  // A real touch on a card, then one frame.
  void tapCard(UpgradePopup* popup, int item) {
    tapOn(popup->card(item));
    step();
  }
};

struct PageCase {
  const char* name;
  int page;
  std::vector<int> cards;
  std::vector<float> xs;
  float scrollX;
};

class UpgradePages : public Upgrades, public ::testing::WithParamInterface<PageCase> {};

// "UpgradeShow" picks the play area's cards and where they stand.
TEST_P(UpgradePages, ShowTheAreasCards) {
  const PageCase& c = GetParam();
  UpgradePopup* popup = open(host, c.page, 30, 1);
  ASSERT_EQ(shownCards(popup), c.cards);
  for (std::size_t k = 0; k < c.cards.size(); ++k) {
    EXPECT_FLOAT_EQ(popup->card(c.cards[k])->getPositionX(), c.xs[k]);
    EXPECT_FLOAT_EQ(popup->card(c.cards[k])->getPositionY(), 15.0f);
  }
  EXPECT_FLOAT_EQ(popup->storeScroll()->getPositionX(), c.scrollX);
  EXPECT_FALSE(popup->storeScroll()->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradePages,
                         ::testing::Values(PageCase{"NeverWrittenShowsTheHallChairs", 0, {7}, {137}, 434},
                                           PageCase{"TicketHall", 1, {0, 1, 2, 3}, {137, 412, 687, 962}, 0},
                                           PageCase{"FoodCourt", 2, {4, 5, 6}, {137, 412, 687}, 176},
                                           PageCase{"AnyOtherValue", 9, {7}, {137}, 434}),
                         rewards_test::RowName());

struct CardCase {
  int level;
  const char* price;
  int bars;
  bool overlay1, overlay2;
  const char* icon;
  const char* text;
  bool enabled;
};

// A card shows what its next level costs and brings, by the level bought.
TEST_F(Upgrades, CardsByLevel) {
  const CardCase cases[] = {
      {0, "3000", 0, false, false, "UpgradePopupWorkIcon_1.png", "Increase Customer Patience", true},
      {1, "10000", 1, true, false, "UpgradePopupWorkIcon_1.png", "Get The Better Design", true},
      {2, "25000", 2, true, true, "UpgradePopupWorkIcon_0.png", "Get More Coins On Serving", true},
      {3, "0", 0, true, true, "UpgradePopupWorkIcon_2.png", "Fully Upgraded", false},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.level);
    setUpgradeStats(1, c.level);
    UpgradePopup* popup = open(host, 1, 20, 1);
    EXPECT_EQ(labelText(popup->priceLabel(1)), c.price);
    EXPECT_EQ(filledBars(popup, 1), c.bars);
    EXPECT_EQ(overlayShown(popup, 1, UpgradePopup::TAG_OVERLAY_1), c.overlay1);
    EXPECT_EQ(overlayShown(popup, 1, UpgradePopup::TAG_OVERLAY_2), c.overlay2);
    EXPECT_TRUE(shows(popup->workIcon(1), c.icon));
    EXPECT_EQ(labelText(popup->descriptionLabel(1)), c.text);
    EXPECT_EQ(popup->card(1)->isEnabled(), c.enabled);
    EXPECT_EQ(popup->buyButton(1)->isVisible(), c.enabled);
    EXPECT_EQ(popup->tick(1) != nullptr, c.level == 3);
    popup->removeFromParent();
  }
}

// The reading chair unlocks at 4 with tiers 5 and 9: at L 4 it is recommended for 1000 and carries the
// hand; at L 10 it has no badge; at L 3 it is locked: disabled, grey, no badge.
TEST_F(Upgrades, LockAndBadgeFollowTheTiers) {
  UpgradePopup* popup = open(host, 1, 4, 1);
  EXPECT_TRUE(popup->card(0)->isEnabled());
  EXPECT_TRUE(hasBadge(popup, 0));
  EXPECT_EQ(labelText(popup->priceLabel(0)), "1000");
  ASSERT_NE(popup->handHint(), nullptr);
  EXPECT_EQ(popup->handHint()->getParent(), popup->card(0)) << "the hand sits on the first recommended card";
  popup->removeFromParent();

  popup = open(host, 1, 10, 1);
  EXPECT_FALSE(hasBadge(popup, 0));
  popup->removeFromParent();

  popup = open(host, 1, 3, 1);
  EXPECT_FALSE(popup->card(0)->isEnabled());
  EXPECT_EQ(popup->card(0)->getColor().r, 100);
  EXPECT_EQ(popup->design(0)->getColor().r, 100);
  EXPECT_FALSE(hasBadge(popup, 0));
  EXPECT_NE(popup->handHint(), nullptr) << "the hand moves on to the next recommended card";
}

// Buying a level of the ticket counter: +3 s for 10001 and 10004, the next price, the first bar, the
// level-1 overlay; the hall chairs raise all 27 seats and not the waiting place 3366.
TEST_F(Upgrades, APurchaseLengthensThePatienceOfTheItemsIds) {
  saveInt("GameCoin", 50000);
  const float counter = getActivityPatience(10001), queue = getActivityPatience(10004);
  UpgradePopup* popup = open(host, 1, 20, 1);
  tapCard(popup, 1);
  EXPECT_EQ(getUpgradeStats(1), 1);
  EXPECT_FLOAT_EQ(getActivityPatience(10001), counter + 3);
  EXPECT_FLOAT_EQ(getActivityPatience(10004), queue + 3);
  EXPECT_EQ(labelText(popup->priceLabel(1)), "10000");
  EXPECT_EQ(filledBars(popup, 1), 1);
  EXPECT_TRUE(overlayShown(popup, 1, UpgradePopup::TAG_OVERLAY_1));
  EXPECT_TRUE(shows(popup->workIcon(1), "UpgradePopupWorkIcon_2.png"));
  EXPECT_TRUE(savedBool("isUpgradeHintShow"));
  EXPECT_EQ(getCoin(), 50000 - 3000) << "spent at once without a map";
  popup->removeFromParent();
  advance(2.0);

  std::vector<float> seats;
  for (int id = 3339; id <= 3366; ++id) seats.push_back(getActivityPatience(id));
  popup = open(host, 3, 100, 3);
  tapCard(popup, 7);
  for (int id = 3339; id <= 3366; ++id) {
    EXPECT_FLOAT_EQ(getActivityPatience(id), seats[static_cast<std::size_t>(id - 3339)] + (id < 3366 ? 3 : 0)) << id;
  }
}

// With exactly the price the last level is bought and the map's coin counter reaches 0 when the icons
// land; one coin less opens the insufficient-coins popup over the upgrade popup and changes nothing.
TEST_F(Upgrades, TheLastLevelCostsItsWholePrice) {
  setUpgradeStats(2, 2);
  saveInt("GameCoin", 24999);
  LevelScreen* screen = enterMap();
  UpgradePopup* popup = open(screen, 1, 20, 1);
  tapCard(popup, 2);
  auto* insufficient = dynamic_cast<InsufficientPopup*>(popup->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(insufficient, nullptr);
  EXPECT_EQ(insufficient->getLocalZOrder(), Z_MENU_POPUP);
  EXPECT_EQ(insufficient->type(), 0);
  EXPECT_EQ(getUpgradeStats(2), 2);
  EXPECT_EQ(getCoin(), 24999);
  insufficient->removeFromParent();
  advance(UpgradePopup::kInputPause);

  saveInt("GameCoin", 25000);
  saveBool("IsAddtoStore", true);
  step();
  tapCard(popup, 2);
  EXPECT_EQ(getUpgradeStats(2), 3);
  EXPECT_EQ(barShows(0), 25000) << "the counter waits for the icons";
  advance(kFlight);
  EXPECT_EQ(barShows(0), 0);
  EXPECT_EQ(getCoin(), 0);
  EXPECT_FALSE(popup->card(2)->isEnabled());
  EXPECT_EQ(labelText(popup->descriptionLabel(2)), "Fully Upgraded");
}

// After a card tap no input arrives for 1.8 s: a second tap buys nothing.
TEST_F(Upgrades, ASecondTapWithinTheInputPauseDoesNothing) {
  saveInt("GameCoin", 50000);
  UpgradePopup* popup = open(host, 1, 20, 1);
  tapCard(popup, 1);
  advance(1.0);
  tapCard(popup, 1);
  EXPECT_EQ(getUpgradeStats(1), 1);
  advance(1.0);
  tapCard(popup, 1);
  EXPECT_EQ(getUpgradeStats(1), 2);
}

// A popup removed while its input pause runs (the start popup's video starting the level) switches
// input back on as it goes.
TEST_F(Upgrades, ARemovalDuringTheInputPauseGivesInputBack) {
  saveInt("GameCoin", 50000);
  UpgradePopup* popup = open(host, 1, 20, 1);
  tapCard(popup, 1);
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  ASSERT_FALSE(dispatcher->isEnabled());
  popup->removeFromParent();
  EXPECT_TRUE(dispatcher->isEnabled());
}

// The same play-area level gives the same cards, whether the start popup of food-court level 8 opens
// the store (it holds 8) or the map's chain after map level 56 does (it holds 56).
TEST_F(Upgrades, StartPopupAndMapChainAgree) {
  UpgradePopup* fromStart = open(host, 2, 8, 2);
  UpgradePopup* fromMap = open(host, 2, 56, 2);
  for (int item = 4; item <= 6; ++item) {
    EXPECT_EQ(hasBadge(fromStart, item), hasBadge(fromMap, item)) << item;
    EXPECT_EQ(fromStart->card(item)->isEnabled(), fromMap->card(item)->isEnabled()) << item;
    EXPECT_EQ(labelText(fromStart->priceLabel(item)), labelText(fromMap->priceLabel(item))) << item;
  }
  EXPECT_TRUE(hasBadge(fromMap, 4));
}

struct DueCase {
  int chairs, table, basin;
  bool due;
};

// The map offers the store by itself when an item is due exactly at the level: at map level 56 in the
// food court (L 8) the outside chairs' tier 1 and the table's and basin's tier 2.
TEST_F(Upgrades, IsOpenUpgradeAtFoodCourtLevelEight) {
  const DueCase cases[] = {{0, 3, 3, true},  {1, 3, 3, true},  {2, 3, 3, false}, {3, 2, 3, true},
                           {3, 3, 2, true},  {3, 3, 3, false}, {2, 0, 3, true},  {2, 3, 0, true}};
  for (int item = 0; item < kUpgradeItems; ++item) setUpgradeStats(item, 3);
  CurrentLevel = 56;
  CurrentPhase = 2;
  for (const DueCase& c : cases) {
    setUpgradeStats(4, c.chairs);
    setUpgradeStats(5, c.table);
    setUpgradeStats(6, c.basin);
    EXPECT_EQ(isOpenUpgrade(), c.due) << c.chairs << c.table << c.basin;
  }
  CurrentPhase = 4;  // any other phase reads as level 1: the tier-1 levels of 1 are never 1 at first run
  EXPECT_FALSE(isOpenUpgrade());
}

// The walk-through runs once in the ticket hall, over the reading chair's card, and goes at the first
// card tap; with that card locked it waits for a later opening.
TEST_F(Upgrades, TheWalkThroughRunsOnceAndOnlyWhenItCanBeLeft) {
  saveBool("IsWorkThroughUpgrade", false);
  UpgradePopup* locked = open(host, 1, 3, 1);
  EXPECT_EQ(locked->tutorialHint(), nullptr);
  EXPECT_FALSE(savedBool("IsWorkThroughUpgrade"));
  locked->removeFromParent();

  saveInt("GameCoin", 5000);
  saveInt("UpgradeShow", 1);
  CurrentLevel = 4;
  CurrentPhase = 1;
  UpgradePopup* popup = UpgradePopup::create();
  host->addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
  popup->ShowPopup();
  ASSERT_NE(popup->tutorialHint(), nullptr);
  EXPECT_EQ(popup->tutorialHint()->getLocalZOrder(), 999);
  EXPECT_EQ(popup->protocol().dimmer()->getOpacity(), 255) << "shown at once";
  EXPECT_EQ(popup->protocol().panel()->getPosition(), Vec2(0, 0));
  EXPECT_EQ(popup->tutorialHint()->getTextLabel()->getString(), "Tap To Upgrade");
  EXPECT_TRUE(savedBool("IsWorkThroughUpgrade"));
  advance(UpgradePopup::kInputBlock + 0.1);
  tapOn(popup->closeButton());
  step();
  EXPECT_EQ(host->getChildByTag(TAG_SUB_POPUP), popup) << "the overlay holds every other tap";
  tapCard(popup, 0);
  EXPECT_EQ(popup->tutorialHint(), nullptr);
  EXPECT_EQ(getUpgradeStats(0), 1);
  popup->removeFromParent();

  UpgradePopup* again = open(host, 1, 4, 1);
  EXPECT_EQ(again->tutorialHint(), nullptr) << "once only";
  ASSERT_NE(again->handHint(), nullptr);
  EXPECT_EQ(again->handHint()->getOpacity(), 0) << "the hand is transparent once something was bought";
}

// The start popup's upgrade button: hidden up to reach 4; from reach 5 it shows with its hand until
// the store has been opened; a tap opens the store inside the start popup (tag 1006, y 30) on the
// phase's page, and closing the store brings the start popup back.
TEST_F(Upgrades, TheStartPopupsUpgradeButton) {
  saveInt("ReachLevel", 4);
  CurrentLevel = 3;
  CurrentPhase = 1;
  auto* early = LevelStartPopup::create();
  host->addChild(early, Z_MENU_POPUP, TAG_START_POPUP);
  EXPECT_FALSE(early->upgradeButton()->isVisible());
  EXPECT_EQ(early->upgradeHandHint(), nullptr);
  early->removeFromParent();

  saveInt("ReachLevel", 12);
  CurrentLevel = 60;
  CurrentPhase = 2;
  auto* start = LevelStartPopup::create();
  host->addChild(start, Z_MENU_POPUP, TAG_START_POPUP);
  start->ShowPopup();
  ASSERT_TRUE(start->upgradeButton()->isVisible());
  ASSERT_NE(start->upgradeHandHint(), nullptr);
  EXPECT_EQ(start->upgradeHandHint()->getTag(), LevelStartPopup::TAG_HAND_HINT);
  advance(5.1);
  EXPECT_TRUE(start->upgradeHandHint()->isVisible()) << "the hand pulses 5 s after the show";
  tapOn(start->upgradeButton());
  step();
  auto* store = dynamic_cast<UpgradePopup*>(start->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), Z_MENU_POPUP);
  EXPECT_FLOAT_EQ(store->getPositionY(), 30.0f);
  EXPECT_EQ(savedInt("UpgradeShow"), 2);
  EXPECT_TRUE(savedBool("StartPopupUpgradehint"));
  advance(1.1);
  EXPECT_EQ(start->protocol().panel()->getScale(), 0.0f) << "the start popup steps aside";
  EXPECT_EQ(shownCards(store), (std::vector<int>{4, 5, 6}));
  advance(2.0);
  tapOn(store->closeButton());
  advance(1.1);
  EXPECT_EQ(start->getChildByTag(TAG_START_POPUP), nullptr);
  advance(1.1);
  EXPECT_GT(start->protocol().panel()->getScale(), 0.0f) << "and comes back";

  auto* later = LevelStartPopup::create();
  host->addChild(later, Z_MENU_POPUP, TAG_START_POPUP);
  EXPECT_EQ(later->upgradeHandHint(), nullptr) << "no hand once the store was opened";
}

// The map's entry chain after a won level offers the store when an upgrade falls due, at tag 1001 and
// y 30; closing it leaves the bare map.
TEST_F(Upgrades, TheMapsChainOffersTheStoreAfterALevel) {
  saveInt("ReachLevel", 57);
  saveBool("IsNextTapped", true);
  saveBool("Level56", true);  // the rate-us offer of level 56 (first in the chain) was made
  saveInt("UpgradeShow", 2);
  CurrentLevel = 56;
  CurrentPhase = 2;
  director().replaceScene(LevelScreen::createScene());
  step();
  LevelScreen* screen = map();
  auto* store = dynamic_cast<UpgradePopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(store, nullptr);
  EXPECT_FLOAT_EQ(store->getPositionY(), 30.0f);
  EXPECT_FALSE(savedBool("IsNextTapped"));
  advance(3.0);
  tapOn(store->closeButton());
  advance(1.2);
  EXPECT_EQ(screen->getChildByTag(TAG_SUB_POPUP), nullptr);
  EXPECT_EQ(screen->getChildByTag(TAG_START_POPUP), nullptr) << "no start popup follows";
}

// The openers raise the popup by 30 points, and its dimmer at the window's centre with it. A locked
// card is greyed whole to (100, 100, 100): its brown benefit on the greyed cream stays under 3:1 even
// on a white card, and its white price turns mid grey, which only a nearly black button would carry.
engine_test::LayoutRules upgradeRules() {
  engine_test::LayoutRules rules = rewards_test::popupRules();
  rules.offScreenAllowed = {"Complete_PopupBg.png"};
  rules.neverCovering = {"HandIndicaiton.png"};
  rules.allowed = {{"low contrast", "\"Increase Customer Patience\"", ""}, {"low contrast", "\"3000\"", ""}};
  return rules;
}

TEST_F(Upgrades, Screenshots) {
  struct Shot {
    const char* name;
    int page, level, phase;
  };
  setUpgradeStats(3, 3);  // the ticket hall: the counter locked at L 7, the waiting chair fully upgraded
  setUpgradeStats(2, 1);
  setUpgradeStats(5, 3);
  setUpgradeStats(6, 2);
  for (const Shot& shot : {Shot{"upgrades_ticket_hall", 1, 7, 1}, Shot{"upgrades_food_court", 2, 55, 2},
                           Shot{"upgrades_screening_hall", 3, 100, 3}}) {
    saveInt("ReachLevel", 120);
    CurrentLevel = -1;  // the last page's level would bring the prize wheel up with the map
    LevelScreen* screen = enterMap();
    UpgradePopup* popup = open(screen, shot.page, shot.level, shot.phase);
    advance(1.5);
    rewardScreenshot(shot.name, popup, upgradeRules());
  }
}

}  // namespace
