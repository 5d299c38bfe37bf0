// The hall's walk map carries a character from the door to every place it is sent to, and back.
#include <gtest/gtest.h>

#include "ScreeningFixture.h"
#include "engine/tiles/TMXTiledMap.h"

namespace screening_test {
namespace {

using engine::Vec2;

TEST_F(ScreeningFixture, AWalkerGoesFromTheDoorToEveryPlaceAndBack) {
  ASSERT_NE(startWithOrders({P3_WATER}), nullptr);
  struct Place {
    int tag;
    bool servantSide;
  };
  std::vector<Place> places;
  for (int code = P3_BURGER; code <= P3_WATER; ++code) places.push_back({code, true});
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) {
    places.push_back({seat, false});
    places.push_back({seat, true});
  }
  for (int tag : {P3_ENTRY_SLOT_1, P3_ENTRY_SLOT_1 + 1, P3_ENTRY_SLOT_3, P3_EXIT}) places.push_back({tag, false});
  places.push_back({P3_REFILL, true});
  // A walker of its own, outside the hall's bookkeeping (a tag no customer has).
  Character* walker = Character::create();
  hall->addChild(walker, Z_CHARACTER, 42);
  walker->CreateCharacter(hall->getTileMap(), hall->getTileMap()->getLayer("Background"), CHARACTER_SERVANT, "john");
  const Vec2 door = hall->getPositionUsingTag(P3_DOOR, false, 0);
  const float near = 2.0f * 16.0f;  // arrival is reported within two tiles
  int code = 1;
  auto walkTo = [&](Vec2 target) {
    // A fresh code each time: the hall reports an arrival at once for the code a walker is bound for.
    walker->moveToward(target, ++code, walker);
    return runUntil([&] { return !walker->isWalking(); }, 60.0) && walker->getPosition().distance(target) <= near;
  };
  for (const Place& place : places) {
    SCOPED_TRACE(testing::Message() << place.tag << (place.servantSide ? " (servant)" : ""));
    const Vec2 target = hall->getPositionUsingTag(place.tag, place.servantSide, 0);
    walker->setPosition(door);
    EXPECT_TRUE(walkTo(target)) << "reached (" << target.x << ", " << target.y << "), stands at ("
                                << walker->getPosition().x << ", " << walker->getPosition().y << ")";
    EXPECT_TRUE(walkTo(door)) << "and back";
  }
}

}  // namespace
}  // namespace screening_test
