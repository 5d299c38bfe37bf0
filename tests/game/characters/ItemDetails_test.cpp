#include <gtest/gtest.h>

#include "characters/ItemDetails.h"
#include "support/HeadlessFixture.h"

namespace {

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
         EXPECT_EQ(t.forgetCharacter(fakeCharacter(3)), 1);
       }, 2, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ItemDetails* table = ItemDetails::create();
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
  table->setMaxSpace(1);
  EXPECT_FALSE(table->isEmptyAtIndex(2));
  EXPECT_FALSE(table->isEmptyAtIndex(1)) << "a free place above the maximum is not offered";
  EXPECT_EQ(table->getCharacter(2), fakeCharacter(1));
}

}  // namespace
