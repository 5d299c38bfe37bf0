/*
 * Checks a table of places, where each place has a free flag and may hold a character, and where a
 * usable maximum decides which places are offered. Most tests work on the table alone and use
 * made-up character pointers. The last one puts real characters into a running scene and removes
 * one, to see that its places are given up in two separate tables.
 */
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace {

// Makes distinct pointers to tell holders apart: 1 becomes 0x1000 and 2 becomes 0x2000. Nothing
// lives at these addresses, so they may be compared but never dereferenced. Number 0 would give
// null.
Character* fakeCharacter(int n) { return reinterpret_cast<Character*>(static_cast<std::uintptr_t>(0x1000 * n)); }

using ItemDetailsTest = engine_test::HeadlessFixture;

TEST_F(ItemDetailsTest, FreshTableOffersOnlyPlaceZero) {
  ItemDetails* table = ItemDetails::create();
  EXPECT_TRUE(table->isEmptyAtIndex(0));
  EXPECT_FALSE(table->isEmptyAtIndex(1)) << "place 1 lies at the usable maximum although its flag is set";
  EXPECT_EQ(table->getCharacter(0), nullptr);
}

TEST_F(ItemDetailsTest, PlacesFollowTheirOperations) {
  struct Row {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // the table they are given.
    void (*act)(ItemDetails&);
    int place;
    bool free;
    int holder;  // fakeCharacter number, 0 for null
  };
  const Row rows[] = {
      {"taken by a character", [](ItemDetails& t) { t.setCharacter(1, fakeCharacter(1)); }, 1, false, 1},
      {"neighbours stay free", [](ItemDetails& t) { t.setCharacter(1, fakeCharacter(1)); }, 2, true, 0},
      {"emptied forgets its character",
       [](ItemDetails& t) {
         t.setCharacter(1, fakeCharacter(1));
         // Freeing the place has to drop the character too, or a free place would still name a
         // holder.
         t.setEmptyAtIndex(1, true);
       },
       1, true, 0},
      {"taken without a character", [](ItemDetails& t) { t.setEmptyAtIndex(2, false); }, 2, false, 0},
      {"null character frees", [](ItemDetails& t) {
         t.setCharacter(0, fakeCharacter(2));
         t.setCharacter(0, nullptr);
       }, 0, true, 0},
      {"forgetting a leaving customer", [](ItemDetails& t) {
         t.setCharacter(2, fakeCharacter(3));
         // The result is the number of places cleared, here the one at place 2.
         EXPECT_EQ(t.forgetCharacter(fakeCharacter(3)), 1);
       }, 2, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ItemDetails* table = ItemDetails::create();
    // Makes places 0 to 2 usable. With a fresh table's maximum, places 1 and 2 would read as not
    // free whatever was done to them.
    table->setMaxSpace(3);
    row.act(*table);
    EXPECT_EQ(table->isEmptyAtIndex(row.place), row.free);
    EXPECT_EQ(table->getCharacter(row.place), row.holder ? fakeCharacter(row.holder) : nullptr);
  }
}

TEST_F(ItemDetailsTest, LoweringTheMaximumHidesPlacesButKeepsTheirCharacters) {
  ItemDetails* table = ItemDetails::create();
  table->setMaxSpace(3);
  table->setCharacter(2, fakeCharacter(1));
  // Places 1 and 2 now lie outside the maximum. Place 2 is taken and place 1 is free, yet both
  // must answer the same.
  table->setMaxSpace(1);
  EXPECT_FALSE(table->isEmptyAtIndex(2));
  EXPECT_FALSE(table->isEmptyAtIndex(1)) << "a free place above the maximum is not offered";
  EXPECT_EQ(table->getCharacter(2), fakeCharacter(1));
}

// A customer that leaves the scene is cleared from every place holding it: the one it took through its
// own station and any set with `setCharacter` alone, in whichever table; other holders keep theirs.
TEST_F(ItemDetailsTest, ACustomerLeavingTheSceneIsClearedFromEveryPlace) {
  engine::Scene* scene = engine::Scene::create();
  // The scene has to be running, so that the later removal counts as leaving a live scene.
  runScene(scene);
  ItemDetails* seats = ItemDetails::create();
  ItemDetails* queue = ItemDetails::create();
  seats->setMaxSpace(3);
  queue->setMaxSpace(3);
  engine::Node* station = engine::Node::create();
  // The station carries its table as user data. The queue is attached to no station, so the
  // customer has no such link to it.
  station->setUserData(seats);
  scene->addChild(station);
  Character* leaving = Character::create();
  Character* staying = Character::create();
  scene->addChild(leaving);
  scene->addChild(staying);
  // Place 0 is taken through the station; places 2 of the seats and 1 of the queue are set
  // directly on the tables.
  leaving->setInfo(station, 0);
  seats->setCharacter(0, leaving);
  seats->setCharacter(2, leaving);
  queue->setCharacter(1, leaving);
  queue->setCharacter(2, staying);
  // From here on the pointer serves for comparison alone, because removal may have destroyed the
  // character.
  leaving->removeFromParent();
  // Asks just that the customer is gone; the free flags of the two directly set places are checked
  // afterwards.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(seats->getCharacter(i), leaving);
    EXPECT_NE(queue->getCharacter(i), leaving);
  }
  EXPECT_TRUE(seats->isEmptyAtIndex(2)) << "taken with setCharacter alone";
  EXPECT_TRUE(queue->isEmptyAtIndex(1)) << "in a table the customer never remembered";
  EXPECT_EQ(queue->getCharacter(2), staying);
}

}  // namespace
