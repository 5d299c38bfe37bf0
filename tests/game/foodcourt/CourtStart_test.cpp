// The food court as it is built: its places, stations, slot tables, unlock looks, servant and start.
#include <gtest/gtest.h>

#include "FoodCourtFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/core/Color.h"
#include "engine/scene/Sprite.h"
#include "engine/tiles/TMXTiledMap.h"
#include "rules/Unlocks.h"

namespace court_test {
namespace {

TEST_F(FoodCourtFixture, ThePositionTableAndItsEdges) {
  ASSERT_NE(startCourt(kOpenLevel), nullptr);
  struct Row {
    int tag;
    bool servant;
    int index;
    Vec2 at;
  };
  const Row rows[] = {
      {P2_POPCORN, false, 0, {216, 256}},         {P2_POPCORN, true, 0, {216, 409}},
      {P2_SERVING_TABEL, false, 3, {666, 233}},   {P2_SERVING_TABEL, true, 1, {632, 99}},
      {P2_SERVING_TABEL, true, 2, {631, 250}},    {P2_SERVING_TABEL, false, 4, {0, 0}},
      {P2_CASH_COUNTER, false, 2, {1065, 40}},    {P2_CASH_COUNTER, false, 5, {1032, 38}},
      {P2_CASH_COUNTER, false, 8, {1065, 40}},    {P2_CASH_COUNTER, false, 19, {1065, 40}},
      {P2_CASH_COUNTER, true, 0, {952, 152}},     {P2_CHARACTER, false, 0, {0, 0}},
      {P2_CASH_QUEUE_1, false, 0, {0, 0}},        {P2_EXIT, false, 0, {1135, 24}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.tag << (row.servant ? " servant " : " customer ") << row.index);
    EXPECT_EQ(court->getPositionUsingTag(row.tag, row.servant, row.index), row.at);
  }
}

// Every station carries its tag and its slot table; the cash counter holds 20 places, the dining table
// four, the waiting table three seats and one spare; the chair carrying the table's tag is not the table.
TEST_F(FoodCourtFixture, TheStationsAndTheirSlotTables) {
  ASSERT_NE(startCourt(kOpenLevel), nullptr);
  for (int code : {P2_POPCORN, P2_POPCORN_FLAVOUR, P2_WAITING_CHAIR_1, P2_WAITING_CHAIR_2, P2_WASHBESIN}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(court->station(code)->getTag(), code);
    EXPECT_EQ(court->stationTable(code)->getMaxSpace(), 1);
  }
  EXPECT_EQ(court->stationTable(P2_SERVING_TABEL)->getMaxSpace(), kP2DiningSeats);
  EXPECT_EQ(court->stationTable(P2_WAITING_SEAT_1)->getMaxSpace(), 4);
  EXPECT_EQ(court->cashQueueTable()->getMaxSpace(), kP2CashQueuePlaces);
  EXPECT_EQ(court->station(P2_SERVING_TABEL)->getLocalZOrder(), 63);
  EXPECT_NE(court->getChildByTag(P2_SERVING_TABEL), nullptr);
  EXPECT_EQ(court->getTopPanel()->getLocalZOrder(), Z_TOP_PANEL);
  EXPECT_EQ(court->getTileMap()->getLocalZOrder(), Z_P2_TILE_MAP);
  Character* servant = court->getServant();
  EXPECT_EQ(servant->getDestination(), P2_CASH_COUNTER);
  EXPECT_EQ(servant->getLocalZOrder(), Z_CHARACTER);
  EXPECT_EQ(CurrentPhase, PHASE_FOOD_AREA);
  Character* first = customer();
  ASSERT_NE(first, nullptr) << "the first customer comes in at once";
  EXPECT_EQ(first->getDestination(), P2_WAITING_SEAT_1);
}

// The unlock looks at the first level: locked sources grey, a locked chair pair shows only its symbol,
// the chips white only with a white sauce, tool badges only on white tools, the refill grey.
TEST_F(FoodCourtFixture, TheUnlockLooksOfTheFirstLevel) {
  ASSERT_NE(startCourt(1), nullptr);
  auto white = [](const engine::Node* n) { return n->getColor().r == 255; };
  const bool sauce = white(court->getChildByTag(P2_GREEN_SAUCE)) || white(court->getChildByTag(P2_RED_SAUCE));
  EXPECT_EQ(white(court->getChildByTag(P2_CHIPS)), sauce);
  for (int tool : {P2_SHAMPOO, P2_NEWSPAPER, P2_TISSUE}) {
    engine::Node* t = court->getChildByTag(tool);
    bool badgeShown = false;
    for (engine::Node* child : t->getChildren()) badgeShown = badgeShown || child->isVisible();
    EXPECT_EQ(badgeShown, white(t)) << tool;
  }
  EXPECT_FALSE(court->station(P2_WAITING_CHAIR_2)->isVisible()) << "the second pair opens later";
  EXPECT_EQ(court->station(P2_REFILL)->getColor(), engine::Color3B::GRAY);
  EXPECT_TRUE(white(court->getChildByTag(P2_PIZZA))) << "the first level's dish";
}

}  // namespace
}  // namespace court_test
