// The food court's walk map carries a walker from the entrance to every place a character is sent to,
// and back.
#include <gtest/gtest.h>

#include "FoodCourtFixture.h"
#include "characters/Character.h"
#include "engine/tiles/TMXTiledMap.h"

namespace court_test {
namespace {

// Sends one extra walker over the running court's tile map, from the entrance to each listed place
// and back again. Targets come from the court's own lookup by tag, side and index, so the test
// follows the positions the game uses instead of keeping coordinates. Failures are expectations,
// not assertions, so one unreachable place does not hide the others.
TEST_F(FoodCourtFixture, AWalkerGoesFromTheEntranceToEveryPlaceAndBack) {
  ASSERT_NE(startCourt(kOpenLevel), nullptr);
  // One tag can stand for several spots: `servantSide` picks the servant's or the customer's, and
  // `index` the seat or queue place. The dining table, for example, has customer seats 0 to 3 and
  // servant spots for indexes 0 and 2.
  struct Place {
    const char* name;
    int tag;
    bool servantSide;
    int index;
  };
  const Place places[] = {
      {"popcorn, customer", P2_POPCORN, false, 0},    {"popcorn, servant", P2_POPCORN, true, 0},
      {"drinks, customer", P2_POPCORN_FLAVOUR, false, 0}, {"drinks, servant", P2_POPCORN_FLAVOUR, true, 0},
      {"pizza", P2_PIZZA, true, 0},                    {"burger", P2_BURGER, true, 0},
      {"water", P2_BOTTLE, true, 0},                   {"coffee", P2_CUP, true, 0},
      {"tissue", P2_TISSUE, true, 0},                  {"shampoo", P2_SHAMPOO, true, 0},
      {"newspaper", P2_NEWSPAPER, true, 0},            {"green sauce", P2_GREEN_SAUCE, true, 0},
      {"red sauce", P2_RED_SAUCE, true, 0},            {"chips", P2_CHIPS, true, 0},
      {"dining seat 0", P2_SERVING_TABEL, false, 0},   {"dining seat 1", P2_SERVING_TABEL, false, 1},
      {"dining seat 2", P2_SERVING_TABEL, false, 2},   {"dining seat 3", P2_SERVING_TABEL, false, 3},
      {"dining, near servant", P2_SERVING_TABEL, true, 0}, {"dining, far servant", P2_SERVING_TABEL, true, 2},
      {"chair 1, customer", P2_WAITING_CHAIR_1, false, 0}, {"chair 1, servant", P2_WAITING_CHAIR_1, true, 0},
      {"chair 2, customer", P2_WAITING_CHAIR_2, false, 0}, {"chair 2, servant", P2_WAITING_CHAIR_2, true, 0},
      {"basin, customer", P2_WASHBESIN, false, 0},    {"basin, servant", P2_WASHBESIN, true, 0},
      {"seat 0", P2_WAITING_SEAT_1, false, 0},         {"seat 1", P2_WAITING_SEAT_2, false, 0},
      {"seat 2", P2_WAITING_SEAT_3, false, 0},         {"exit", P2_EXIT, false, 0},
      {"refill", P2_REFILL, true, 0},                  {"cash computer", P2_CASH_COUNTER, true, 0},
      {"cash place 1", P2_CASH_COUNTER, false, 1},     {"cash place 3", P2_CASH_COUNTER, false, 3},
      {"cash place 5", P2_CASH_COUNTER, false, 5},     {"cash place 7", P2_CASH_COUNTER, false, 7},
  };
  // The same servant-type walker is used for customer places too, and it is added to the court
  // before it gets the map and its background layer.
  Character* walker = Character::create();
  court->addChild(walker, Z_CHARACTER, 42);
  walker->CreateCharacter(court->getTileMap(), court->getTileMap()->getLayer("Background"), CHARACTER_SERVANT, "john");
  const Vec2 entrance = court->getPositionUsingTag(P2_ENTRY, false, 0);
  const float near = 2.0f * 16.0f;  // arrival is reported within two tiles
  // Standing still is not enough, because a walker that never set off is not walking either; the
  // distance check tells the two apart. With a limit of 32, stopping 30 away passes and 40 fails.
  // A walk still going after 60 seconds fails without the distance being measured.
  auto walkTo = [&](Vec2 target) {
    walker->moveToward(target, 0, walker);
    return runUntil([&] { return !walker->isWalking(); }, 60.0) && walker->getPosition().distance(target) <= near;
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const Vec2 target = court->getPositionUsingTag(place.tag, place.servantSide, place.index);
    // Each place starts afresh from the entrance, so a walk that got stuck does not affect the
    // next row.
    walker->setPosition(entrance);
    EXPECT_TRUE(walkTo(target)) << "reached (" << target.x << ", " << target.y << "), stands at ("
                                << walker->getPosition().x << ", " << walker->getPosition().y << ")";
    // The way back begins where the first walk stopped, which may be up to two tiles off the
    // target.
    EXPECT_TRUE(walkTo(entrance)) << "and back";
  }
}

}  // namespace
}  // namespace court_test
