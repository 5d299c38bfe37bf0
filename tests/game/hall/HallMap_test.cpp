// The hall's walk map carries a customer from the entrance to every place it is sent to, and back.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "HallFixture.h"
#include "hall/Phase1Codes.h"
#include "engine/tiles/TMXTiledMap.h"

namespace hall_test {
namespace {

using engine::Vec2;

// One walker visits the table's places in turn, and each place is checked as two walks: out from
// the entrance, then back from wherever the first walk stopped. The checks on the walks are
// EXPECTs, so one unreachable place does not keep the later ones from being tried.
TEST_F(HallFixture, ACustomerWalksFromTheEntranceToEveryPlaceAndBack) {
  ASSERT_NE(startLevel(30), nullptr);
  struct Place {
    const char* name;
    int tag;
    // Picks which of a place's standing points is looked up: machines, counters and the chair are
    // listed once for each side.
    bool servantSide;
    // Tells apart points that share a tag, as with the two screen doors (0 and 1); rows on the
    // servant's side all use 0.
    int index;
  };
  const Place places[] = {
      {"glasses", P1_GLASS, true, 0},          {"cards", P1_CARD, true, 0},
      {"tools", P1_RING, true, 0},             {"newspapers", P1_NEWSPAPER, true, 0},
      {"red ticket", P1_TICKET_RED, true, 0},  {"green ticket", P1_TICKET_GREEN, true, 0},
      {"blue ticket", P1_TICKET_BLUE, true, 0}, {"restock box", P1_BOX, true, 0},
      {"stamp", P1_STAMP, true, 0},            {"screen door 1", P1_SCREEN_DOOR, false, 0},
      {"screen door 2", P1_SCREEN_DOOR, false, 1}, {"seat 1", P1_WAITING_SEAT_1, false, 0},
      {"seat 2", P1_WAITING_SEAT_2, false, 0}, {"seat 3", P1_WAITING_SEAT_3, false, 0},
      {"exit", P1_EXIT, false, 0},             {"cash computer", P1_CASH_COUNTER, true, 0},
      {"queue place 4", P1_CASH_COUNTER, false, 4}, {"queue place 6", P1_CASH_COUNTER, false, 6},
      {"machine 1, customer", P1_TICKET_MACHINE, false, 0}, {"machine 1, servant", P1_TICKET_MACHINE, true, 0},
      {"machine 2, customer", P1_TICKET_MACHINE_2, false, 0}, {"machine 2, servant", P1_TICKET_MACHINE_2, true, 0},
      {"counter 1, customer", P1_TICKET_COUNTER, false, 0}, {"counter 1, servant", P1_TICKET_COUNTER, true, 0},
      {"counter 2, customer", P1_TICKET_COUNTER_2, false, 0}, {"counter 2, servant", P1_TICKET_COUNTER_2, true, 0},
      {"chair, customer", P1_READING_CHAIR, false, 0}, {"chair, servant", P1_READING_CHAIR, true, 0},
  };
  // A walker of its own, outside the hall's bookkeeping (a tag no customer has).
  Character* walker = Character::create();
  hall->addChild(walker, Z_CHARACTER, 42);
  walker->CreateCharacter(hall->getTileMap(), hall->getTileMap()->getLayer("Background"), CHARACTER_SERVANT, "Dedude");
  const Vec2 entrance(Phase1::kEntranceX, Phase1::kEntranceY);
  // The distance is straight-line, so stopping 20 off on both axes (about 28.3) passes, while 30
  // and 20 off (about 36.1) fails.
  const float near = 2.0f * 16.0f;  // arrival is reported within two tiles
  auto walkTo = [&](Vec2 target) {
    walker->moveToward(target, 0, walker);
    // Coming to a stop is not enough: a walker that halts early, short of the target, fails on the
    // distance.
    return runUntil([&] { return !walker->isWalking(); }, 60.0) && walker->getPosition().distance(target) <= near;
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const Vec2 target = hall->getPositionUsingTag(place.tag, place.servantSide, place.index);
    // Put back exactly, since the walk home may end up to 32 units off or fail, and that must not
    // carry over to the next place.
    walker->setPosition(entrance);
    EXPECT_TRUE(walkTo(target)) << "reached (" << target.x << ", " << target.y << "), stands at ("
                                << walker->getPosition().x << ", " << walker->getPosition().y << ")";
    EXPECT_TRUE(walkTo(entrance)) << "and back";
  }
}

}  // namespace
}  // namespace hall_test
