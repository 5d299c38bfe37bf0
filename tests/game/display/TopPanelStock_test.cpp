// The five-slot stock: unlocks by level, pending and filled slots, the full stock, removal by the
// servant and by a tap, the keep-the-tools goal, the serve-direct booster and the slot icons.
#include <cstdint>

#include "characters/Character.h"
#include "DisplayFixture.h"
#include "rules/Goals.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "display/StockIcons.h"
#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "popups/LevelFinishPopup.h"

namespace display_test {
namespace {

// The opacity of a slot icon is what tells a reserved slot from a filled one here. If the panel
// draws either state with another value, slots() reports "odd" and the comparisons fail.
constexpr std::uint8_t kPending = 150;
constexpr std::uint8_t kFilled = 255;

// "locked", "empty", "pending:<code>" or "filled:<code>" for each slot.
std::vector<std::string> slots(TopPanel* panel) {
  std::vector<std::string> out;
  // The order of the tests matters. A hidden box means locked whatever its icon looks like, and
  // the opacity is read only once both the box and the icon are visible. The item code comes from
  // the tag of the icon.
  for (int i = 0; i < kStockSlots; ++i) {
    const engine::Sprite* icon = panel->getStockIcon(i);
    if (!panel->getStockBox(i)->isVisible())
      out.push_back("locked");
    else if (!icon->isVisible())
      out.push_back("empty");
    else if (icon->getOpacity() == kPending)
      out.push_back("pending:" + std::to_string(icon->getTag()));
    else if (icon->getOpacity() == kFilled)
      out.push_back("filled:" + std::to_string(icon->getTag()));
    else
      out.push_back("odd");
  }
  return out;
}

using Slots = std::vector<std::string>;

// Adds what the stock tests share: sprites for items to start from, the points to tap, and a count
// of the copies in flight.
class StockFixture : public DisplayFixture {
 protected:
  // A sprite in the scene standing for an item source.
  engine::Sprite* source(engine::Vec2 at = {500, 60}) {
    // The picture is the card whatever code the test then passes to addItemToStock; the code is a
    // separate argument. The sprite stays in the scene at z-order 10, so childrenAtZ(1000) does
    // not count it among the flying copies.
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("P1_Stock_Card.png");
    s->setPosition(at);
    scene->addChild(s, 10);
    return s;
  }
  // Where to tap slot i.
  engine::Vec2 slotPoint(int i) const { return panel->getStockBox(i)->getPosition(); }
  // Looks at the direct children of the scene. The item copies fly there at z-order 1000, so a
  // count of zero means that none is in the air.
  int childrenAtZ(int z) const {
    int n = 0;
    for (engine::Node* child : scene->getChildren()) n += child->getLocalZOrder() == z ? 1 : 0;
    return n;
  }
};

struct UnlockRow {
  const char* name;
  int level;
  Slots shown;
};

class UnlockTable : public StockFixture, public ::testing::WithParamInterface<UnlockRow> {};

// The levels in the rows are samples: two slots are open at level 1, three at 12 and five at 25.
// They do not fix the exact level at which a slot opens.
TEST_P(UnlockTable, SlotsUnlockWithTheLevel) {
  startLevel({.level = GetParam().level});
  EXPECT_EQ(slots(panel), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Display, UnlockTable,
                         ::testing::Values(UnlockRow{"LevelOne", 1, {"empty", "empty", "locked", "locked", "locked"}},
                                           UnlockRow{"LevelTwelve", 12, {"empty", "empty", "empty", "locked", "locked"}},
                                           UnlockRow{"LevelTwentyFive", 25, {"empty", "empty", "empty", "empty", "empty"}}),
                         CaseName());

// An unlock is saved, so the slots depend on the best level reached and not just on the current
// one. Level 3 of another phase still shows five slots after level 25. The number in the key
// counts from 1, while the slots are indexed from 0.
TEST_F(StockFixture, UnlockedSlotStaysInALaterLowerLevel) {
  startLevel({.level = 25});
  EXPECT_TRUE(savedBool("StorageSpaceUnlocked5"));
  startLevel({.level = 3, .phase = PHASE_FOOD_AREA});
  EXPECT_EQ(slots(panel), (Slots{"empty", "empty", "empty", "empty", "empty"}));
}

// A slot goes through two stages. addItemToStock reserves it as pending, and UnlockItem starts the
// jump that turns it to filled when it ends. Until then isItemExist answers false, so nobody can
// be served an item that is still on its way.
TEST_F(StockFixture, PendingUntilTheServantArrivesThenFilled) {
  startLevel({.level = 12});
  audio().clearCalls();
  ASSERT_TRUE(panel->addItemToStock(source(), P1_CARD));
  ASSERT_TRUE(panel->addItemToStock(source(), P1_CARD));
  EXPECT_EQ(slots(panel), (Slots{"pending:1000", "pending:1000", "empty", "locked", "locked"}));
  EXPECT_FALSE(panel->isItemExist(P1_CARD));
  panel->UnlockItem(P1_CARD);
  step();
  EXPECT_FALSE(panel->isItemExist(P1_CARD)) << "still pending while the item is in the air";
  advance(0.3);
  EXPECT_EQ(slots(panel), (Slots{"filled:1000", "filled:1000", "empty", "locked", "locked"}))
      << "one arrival fills every pending slot of the code";
  EXPECT_TRUE(panel->isItemExist(P1_CARD));
  EXPECT_EQ(panel->getTotalStockItem(), 2);
  // UnlockItem was called once, but each of the two slots has its own jump with its own pair of
  // sounds.
  EXPECT_EQ(played("object go woosh.mp3"), 2);
  EXPECT_EQ(played("object add in place.mp3"), 2);
  EXPECT_EQ(childrenAtZ(1000), 0) << "the copies removed themselves";
}

// UnlockItem fills by code, so an arrival that matches no pending slot must leave the reservations
// of other codes alone.
TEST_F(StockFixture, ArrivalForAnotherCodeFillsNothing) {
  startLevel({.level = 12});
  panel->addItemToStock(source(), P1_CARD);
  panel->UnlockItem(P1_GLASS);
  advance(0.5);
  EXPECT_EQ(slots(panel)[0], "pending:1000");
}

// The end of a jump must not trust the slot number alone. The card's jump is still under way when
// slot 0 is emptied and then reserved for the glass; if its end filled whatever stood there, the
// glass would count as fetched.
TEST_F(StockFixture, SlotEmptiedAndReservedAgainDuringTheJumpIsNotFilled) {
  startLevel({.level = 12});
  panel->addItemToStock(source(), P1_CARD);
  panel->UnlockItem(P1_CARD);
  advance(0.1);
  tap(slotPoint(0));  // thrown away in the air
  panel->addItemToStock(source(), P1_GLASS);
  advance(0.5);
  EXPECT_EQ(slots(panel)[0], "pending:999") << "the glass was never fetched";
  EXPECT_FALSE(panel->isItemExist(P1_GLASS));
}

// Pending slots take up room like filled ones: three reservations are enough to fill the three
// slots of level 12. The second refusal comes 4.5 s after the first, past the one second in which
// a repeated shake is ignored, so its sound plays again.
TEST_F(StockFixture, FullStockRefusesWithAShakeAndTheBubbleOnlyTheFirstTime) {
  startLevel({.level = 12});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(panel->addItemToStock(source(), P1_CARD));
  audio().clearCalls();
  EXPECT_FALSE(panel->addItemToStock(source(), P1_GLASS));
  EXPECT_EQ(played("wrong put.mp3"), 1);
  // The flag is saved as soon as the bubble is shown, not when it leaves, and it is what keeps the
  // bubble away at the second refusal.
  EXPECT_TRUE(savedBool("TapToDeleteHint"));
  advance(0.2);
  EXPECT_FLOAT_EQ(panel->getTapToRemoveBubble()->getScale(), 1.0f);
  advance(4.3);
  EXPECT_FLOAT_EQ(panel->getTapToRemoveBubble()->getScale(), 0.0f);
  EXPECT_FALSE(panel->addItemToStock(source(), P1_GLASS));
  advance(0.2);
  EXPECT_FLOAT_EQ(panel->getTapToRemoveBubble()->getScale(), 0.0f) << "the bubble shows once ever";
  EXPECT_EQ(played("wrong put.mp3"), 2);
}

// One call frees one slot, the first filled one, and the others do not move up: the second card
// stays in slot 1. The slot is free at once, while the copy still flies. The point (0, 0) is
// special and means that the item goes without a flight.
TEST_F(StockFixture, ServingTakesTheFirstFilledSlot) {
  startLevel({.level = 12});
  panel->addItemToStock(source(), P1_CARD);
  panel->addItemToStock(source(), P1_CARD);
  panel->UnlockItem(P1_CARD);
  advance(0.4);
  panel->RemoveItemFromStock(P1_CARD, engine::Vec2(0, 0));
  EXPECT_EQ(slots(panel), (Slots{"empty", "filled:1000", "empty", "locked", "locked"}));
  EXPECT_EQ(childrenAtZ(1000), 0) << "nothing flies to (0, 0)";
  panel->RemoveItemFromStock(P1_CARD, engine::Vec2(300, 200));
  EXPECT_EQ(slots(panel), (Slots{"empty", "empty", "empty", "locked", "locked"}));
  EXPECT_EQ(childrenAtZ(1000), 1);
  advance(0.4);
  EXPECT_EQ(childrenAtZ(1000), 0);
  panel->RemoveItemFromStock(P1_CARD, engine::Vec2(300, 200));  // none left: nothing happens
  EXPECT_EQ(childrenAtZ(1000), 0);
}

// These codes are steps that never take a slot, so isItemExist must say yes even with an empty
// stock; otherwise a step waiting for them could not go on. An ordinary item such as the glass
// still has to be there.
TEST_F(StockFixture, CodesThatNeedNoStockAlwaysExist) {
  startLevel();
  for (int code : {P1_SEAT_SELECT, P1_TICKET_PRINT, P1_CHARACTER}) EXPECT_TRUE(panel->isItemExist(code)) << code;
  EXPECT_FALSE(panel->isItemExist(P1_GLASS));
}

// filledFirst chooses between an item that has arrived and one still pending when the slot is
// tapped.
struct TapRow {
  const char* name;
  int goal;
  bool filledFirst;
  bool levelEnds;
};

class TapTable : public StockFixture, public ::testing::WithParamInterface<TapRow> {};

// The tap empties the slot under any goal. Under the goal to keep the tools it also pauses the
// scene and adds the result popup with tag 2373, and the goal has to be set before the level
// starts.
TEST_P(TapTable, TappingASlotThrowsItsItemAway) {
  const TapRow& row = GetParam();
  setSingleGoal(row.goal, 12);
  startLevel({.level = 12});
  panel->addItemToStock(source(), P1_CARD);
  if (row.filledFirst) {
    panel->UnlockItem(P1_CARD);
    advance(0.4);
  }
  audio().clearCalls();
  tap(slotPoint(0) + engine::Vec2(25, 0));  // within the 20-point margin of the box
  EXPECT_EQ(slots(panel)[0], "empty");
  EXPECT_EQ(played("delete tap.mp3"), 1);
  EXPECT_EQ(scene->getChildByTag(2373) != nullptr, row.levelEnds);
  EXPECT_EQ(scene->isPaused(), row.levelEnds);
  if (row.levelEnds) {
    EXPECT_NE(dynamic_cast<LevelFinishPopup*>(scene->getChildByTag(2373)), nullptr);
    EXPECT_FALSE(scene->getChildByTag(2373)->isPaused()) << "the result opens after the pause and runs";
    // Three seconds would change the text of a running clock, so an equal text shows that it
    // stands still.
    const std::string shown = panel->getTimerLabel()->getString();
    advance(3.0);
    EXPECT_EQ(panel->getTimerLabel()->getString(), shown) << "the clock stopped";
  }
}

// The last two rows show that throwing away a mere reservation breaks the keep-the-tools goal just
// as a filled item does.
INSTANTIATE_TEST_SUITE_P(Display, TapTable,
                         ::testing::Values(TapRow{"FilledInAnyLevel", GOAL_SERVE_CUSTOMERS, true, false},
                                           TapRow{"PendingInAnyLevel", GOAL_EARN_COINS, false, false},
                                           TapRow{"FilledWhenToolsMustStay", GOAL_DONT_REMOVE_TOOL, true, true},
                                           TapRow{"PendingWhenToolsMustStay", GOAL_DONT_REMOVE_TOOL, false, true}),
                         CaseName());

// The strict goal is chosen on purpose: a tap wrongly taken for a removal would end the level and
// be seen at once, not just play a sound.
TEST_F(StockFixture, TapOnAnEmptySlotDoesNothing) {
  setSingleGoal(GOAL_DONT_REMOVE_TOOL, 12);
  startLevel({.level = 12});
  tap(slotPoint(1));
  EXPECT_EQ(scene->getChildByTag(2373), nullptr);
  EXPECT_EQ(played("delete tap.mp3"), 0);
}

// Callers need no special case for this booster. addItemToStock still reports success though no
// slot is open, and isItemExist says yes to the glass, which was never added. The level is 25,
// where five slots would otherwise be open.
TEST_F(StockFixture, ServeDirectDoesAwayWithTheStock) {
  setSelectedBoosterValueFromStart(BOOSTER_SERVE_DIRECT, true);
  startLevel({.level = 25});
  EXPECT_EQ(slots(panel), (Slots{"locked", "locked", "locked", "locked", "locked"}));
  EXPECT_TRUE(panel->addItemToStock(source(), P1_CARD));
  panel->UnlockItem(P1_CARD);
  EXPECT_TRUE(panel->isItemExist(P1_GLASS));
  panel->RemoveItemFromStock(P1_CARD, engine::Vec2(300, 200));
  advance(0.5);
  EXPECT_EQ(childrenAtZ(1000), 0) << "nothing flies";
  // The note has no getter, so it is searched by its text among the panel's labels, and then its
  // place is compared.
  bool noteShown = false;
  for (engine::Node* child : panel->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child))
      if (label->getString() == "No Tool Required") noteShown = label->getPosition() == engine::Vec2(770, 612);
  EXPECT_TRUE(noteShown);
}

// Gives the panel a servant to find through getServant, so that the test can watch the flag that
// the panel sets on it.
class ServantScene : public RecordingPlayScene {
 public:
  Character* servant = nullptr;
  Character* getServant() const override { return servant; }
};

// The level is put together by hand because another scene class is needed. The globals come first
// and the servant is in place before the panel is built.
TEST_F(StockFixture, FoodCourtServantCarriesFoodWhileASlotIsFilled) {
  CurrentLevel = 12;
  CurrentPhase = PHASE_FOOD_AREA;
  LevelTotalSeconds = 100;
  LevelCoinTarget = 100;
  auto* hall = engine::create<ServantScene>();
  hall->phase = PHASE_FOOD_AREA;
  hall->servant = Character::create();
  hall->addChild(hall->servant);
  // source() adds its sprites to the fixture's scene, so this has to point to the hall before the
  // first item is added.
  scene = hall;
  panel = TopPanel::create();
  hall->addChild(panel, 100);
  runScene(hall);
  panel->addItemToStock(source(), P2_PIZZA);
  EXPECT_FALSE(hall->servant->carryingFood) << "pending does not count";
  panel->UnlockItem(P2_PIZZA);
  advance(0.4);
  EXPECT_TRUE(hall->servant->carryingFood);
  // This was the single filled slot, so the servant stops carrying at once, with no wait for an
  // animation.
  panel->RemoveItemFromStock(P2_PIZZA, engine::Vec2(0, 0));
  EXPECT_FALSE(hall->servant->carryingFood);
}

// The text hangs on the scene and not on the panel, is found by tag 55555, starts at half size and
// removes itself within 1.3 s.
TEST_F(StockFixture, NoSpaceFloatsOnTheScene) {
  startLevel();
  panel->addNoSpace(engine::Vec2(400, 300));
  engine::Node* text = scene->getChildByTag(55555);
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->getScale(), 0.5f);
  advance(1.3);
  EXPECT_EQ(scene->getChildByTag(55555), nullptr);
}

struct IconRow {
  const char* name;
  int phase;
  int code;
  const char* frame;
  bool messageBox;
};

// The lookup needs no scene or panel, just the current phase, so these cases do without
// DisplayFixture.
class IconTable : public ::testing::TestWithParam<IconRow> {};

TEST_P(IconTable, IconOfACode) {
  const IconRow& row = GetParam();
  // Message boxes are read from the device's record, so it is emptied first; a box from an earlier
  // case would spoil the count.
  engine::Device::instance().setBackend(nullptr);
  engine::Device::instance().clearRecorded();
  // The same code means different things in different phases: 999 is the glass in phase 1 and
  // unknown in phase 2, so the phase must be set before the lookup.
  CurrentPhase = row.phase;
  EXPECT_EQ(getStockNameUsingType(row.code), row.frame);
  const auto& boxes = engine::Device::instance().recorded().messageBoxes;
  ASSERT_EQ(boxes.size(), row.messageBox ? 1u : 0u);
  if (row.messageBox) {
    EXPECT_EQ(boxes[0].first, "Item Missing " + std::to_string(row.code));
    EXPECT_EQ(boxes[0].second, "Info");
  }
}

// An unknown code gets the same fallback picture in the three halls, but only the second and third
// also report it in a message box.
INSTANTIATE_TEST_SUITE_P(
    Display, IconTable,
    ::testing::Values(IconRow{"TicketHallGlass", 1, 999, "P1_Stock_glass.png", false},
                      IconRow{"TicketHallRedTicket", 1, 1003, "P1_Thinking_ticketred_Combo2.png", false},
                      IconRow{"TicketHallCoin", 1, 1015, "Thinking_Coin.png", false},
                      IconRow{"TicketHallUnknownIsSilent", 1, 1011, "P2_Thinking_Item_Stock_12.png", false},
                      IconRow{"FoodCourtPopcornStationHasNoIcon", 2, 55, "", false},
                      IconRow{"FoodCourtChips", 2, 66, "P2_Thinking_Item_Stock_5.png", false},
                      IconRow{"FoodCourtUnknownAsks", 2, 999, "P2_Thinking_Item_Stock_12.png", true},
                      IconRow{"ScreeningHallSeat", 3, 3350, "P3_Popup_Item_7.png", false},
                      IconRow{"ScreeningHallWater", 3, 3338, "P3_Stock_Water.png", false},
                      IconRow{"ScreeningHallUnknownAsks", 3, 3366, "P2_Thinking_Item_Stock_12.png", true}),
    CaseName());

}  // namespace
}  // namespace display_test
