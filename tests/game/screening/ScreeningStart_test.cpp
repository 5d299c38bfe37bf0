// The screening hall as a level opens: its nodes, slot tables and design points, the chairs' looks by
// upgrade, the customers already seated, and the refill point's colour.
#include <gtest/gtest.h>

#include <set>

#include "PlaySceneFactory.h"
#include "ScreeningFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/tiles/TMXTiledMap.h"
#include "rules/Progress.h"

namespace screening_test {
namespace {

using engine::Vec2;

// Checks what the hall has built and set by the time a level opens, with little play beyond a tap
// or a frame. Most tests start through the fixture, which leaves the running scene in hall; one
// builds its scene with createPlayScene and fills hall itself. What the opening reads, such as the
// level, the phase, the chair upgrade and the random seed, has to be set before the start, since
// changing it later would not test the opening. Positions and depths are compared as exact
// numbers, so moving a node in the hall means changing the tables here.
TEST_F(ScreeningFixture, StationsChairsAndPlacesSitWhereTheHallDrawsThem) {
  ASSERT_NE(startFresh(kOpenLevel), nullptr);
  struct Row {
    const char* name;
    int tag;
    Vec2 at;
    int z;
  };
  // The lower a row of chairs stands, the higher its z: row A at y 337 has 42, B at 215 has 58 and
  // C at 94 has 72, so a nearer row is drawn over the one behind it.
  const Row rows[] = {
      {"burger", P3_BURGER, {124, 514}, 0},      {"cold drink", P3_COLD_DRINK, {201, 522}, 0},
      {"french fries", P3_FRENCH_FRIES, {52, 476}, 0}, {"popcorn", P3_POPCORN, {278, 527}, 0},
      {"tissue", P3_TISSUE, {1018, 521}, 0},     {"water", P3_WATER, {1092, 524}, 0},
      {"refill point", P3_REFILL, {360, 495}, 0}, {"seat A1", P3_SEAT_A1, {451, 337}, 42},
      {"seat A6", P3_SEAT_A6, {1008, 337}, 42},  {"seat A7", P3_SEAT_A7, {1083, 337}, 42},
      {"seat B1", P3_SEAT_B1, {52, 215}, 58},    {"seat B4", P3_SEAT_B1 + 3, {451, 215}, 58},
      {"seat B10", P3_SEAT_B10, {1083, 215}, 58}, {"seat C1", P3_SEAT_C1, {52, 94}, 72},
      {"seat C8", P3_SEAT_C1 + 7, {751, 94}, 72}, {"seat C10", P3_SEAT_C10, {1083, 94}, 72},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::Node* node = hall->getChildByTag(row.tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), row.at);
    EXPECT_EQ(node->getLocalZOrder(), row.z);
  }
  std::set<int> chairTags;
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) {
    engine::Sprite* chair = hall->getChair(seat);
    ASSERT_NE(chair, nullptr);
    chairTags.insert(chair->getTag());
    ASSERT_NE(hall->seatTable(seat), nullptr);
    EXPECT_EQ(chair->getUserData(), hall->seatTable(seat)) << "the chair carries its table";
    EXPECT_EQ(hall->seatTable(seat)->getMaxSpace(), 1);
  }
  // A set drops duplicates, so 27 entries prove that no two chairs share a tag. Taps and lookups
  // by tag rely on that.
  EXPECT_EQ(chairTags.size(), 27u);
  for (int place = P3_ENTRY_SLOT_1; place <= P3_ENTRY_SLOT_3; ++place) {
    ASSERT_NE(hall->getChildByTag(place), nullptr);
    ASSERT_NE(hall->entryTable(place), nullptr);
    EXPECT_EQ(hall->entryTable(place)->getMaxSpace(), 1);
  }
  // Each counter badge reads "5" and keeps the count in its label's tag.
  for (int code = P3_BURGER; code <= P3_POPCORN; ++code) {
    engine::Label* label = hall->getStockLabel(code);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "5");
    EXPECT_EQ(label->getTag(), 5);
    // The label sits on its badge, and the badge is what gets shown or hidden, so the parent is
    // checked.
    EXPECT_TRUE(label->getParent()->isVisible()) << "an open station shows its counter";
  }
  EXPECT_EQ(hall->getStockLabel(P3_TISSUE), nullptr) << "tissue and water have no counter";
  EXPECT_EQ(hall->getRowLetters().size(), 12u);
  EXPECT_EQ(hall->getTopPanel()->getLocalZOrder(), 101);
  EXPECT_EQ(hall->getTileMap()->getLocalZOrder(), 10000);
  EXPECT_EQ(hall->getServant()->getPosition(), Vec2(153, 376));
  EXPECT_EQ(hall->getServant()->getLocalZOrder(), Z_CHARACTER);
  EXPECT_FALSE(hall->getRefillArrow()->isVisible());
}

TEST_F(ScreeningFixture, DesignPointsOfThePlaces) {
  ASSERT_NE(startFresh(kOpenLevel), nullptr);
  struct Row {
    const char* name;
    int tag;
    bool servantSide;
    Vec2 at;
  };
  // Seats have two points, one for the customer and one for the servant in the aisle: A1 gives
  // (454, 256) and (393, 262). Seats along one aisle share the servant's x, as A7, B9 and C10 do
  // at 940. The heights are not uniform within a row: B3 has 149, B6 and B9 have 154. A tag that
  // names no place gives (0, 0).
  const Row rows[] = {
      {"burger", P3_BURGER, true, {151, 416}},         {"french fries", P3_FRENCH_FRIES, false, {136, 374}},
      {"water", P3_WATER, true, {1095, 416}},          {"A1, customer", P3_SEAT_A1, false, {454, 256}},
      {"A1, servant", P3_SEAT_A1, true, {393, 262}},   {"A5, servant", P3_SEAT_A4 + 1, true, {819, 262}},
      {"A7, servant", P3_SEAT_A7, true, {940, 262}},   {"B3, servant", P3_SEAT_B1 + 2, true, {278, 149}},
      {"B6, servant", P3_SEAT_B1 + 5, true, {383, 154}}, {"B8, customer", P3_SEAT_B1 + 7, false, {755, 136}},
      {"B9, servant", P3_SEAT_B1 + 8, true, {940, 154}}, {"C4, customer", P3_SEAT_C1 + 3, false, {450, 34}},
      {"C7, servant", P3_SEAT_C1 + 6, true, {819, 34}},  {"C10, servant", P3_SEAT_C10, true, {940, 34}},
      {"entry place 2", P3_ENTRY_SLOT_1 + 1, false, {604, 325}}, {"entry place 3", P3_ENTRY_SLOT_3, false, {712, 326}},
      {"door", P3_DOOR, false, {886, 410}},            {"exit", P3_EXIT, false, {1130, 394}},
      {"refill point", P3_REFILL, true, {360, 402}},   {"no place", 42, false, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hall->getPositionUsingTag(row.tag, row.servantSide, 7), row.at) << "the index is not used";
  }
}

TEST_F(ScreeningFixture, ALockedStationIsGreyAndShowsNoCounter) {
  // Level 1 opens water only; the burger opens at level 3.
  ASSERT_NE(startFresh(1), nullptr);
  // A tint below full red is enough to tell a locked station from an open one, which keeps 255.
  EXPECT_NE(hall->getStation(P3_BURGER)->getColor().r, 255);
  EXPECT_FALSE(hall->getStockLabel(P3_BURGER)->getParent()->isVisible());
  EXPECT_EQ(hall->getStation(P3_WATER)->getColor().r, 255);
  // Aimed at the middle of the station, so an empty queue comes from the lock and not from a tap
  // that missed.
  const Vec2 burger = centreOfNode(hall->getStation(P3_BURGER));
  tap(burger);
  EXPECT_TRUE(hall->getServantQueue().empty()) << "a grey station takes no tap";
  EXPECT_EQ(hall->stockCount(P3_BURGER), 5);
}

TEST_F(ScreeningFixture, ChairLooksFollowTheChairUpgrade) {
  struct Row {
    int upgrade;
    std::size_t chairChildren;  // lights, label and overlays
    std::size_t lightChildren;
  };
  // Upgrades 0 and 1 have the same three children, 2 adds a fourth, and 3 adds a fifth and also
  // hangs one child on the lights.
  for (const Row& row : {Row{0, 3, 0}, Row{1, 3, 0}, Row{2, 4, 0}, Row{3, 5, 1}}) {
    SCOPED_TRACE(row.upgrade);
    engine::UserDefault::getInstance().open("");
    InitializeDefaultConfig();
    // Set after the defaults and before the start, because the chairs get their looks while the
    // hall is being built.
    setUpgradeStats(P3_CHAIRS, row.upgrade);
    ASSERT_NE(startLevel(kOpenLevel), nullptr);
    // One chair from each row.
    for (int seat : {P3_SEAT_A1, P3_SEAT_B10, P3_SEAT_C1 + 4}) {
      engine::Sprite* chair = hall->getChair(seat);
      ASSERT_EQ(chair->getChildren().size(), row.chairChildren);
      for (engine::Node* child : chair->getChildren()) {
        // Leaves the lights: labels are passed over, and so is anything whose z among the chair's
        // children is not 2.
        if (dynamic_cast<engine::Label*>(child) || child->getLocalZOrder() != 2) continue;
        EXPECT_EQ(child->getChildren().size(), row.lightChildren) << "the second pair of lights";
      }
    }
  }
}

// Levels of more than five customers open with 0, 1 or 2 of them already seated on chairs of their own,
// their order lists as the level made them; smaller levels open with none.
TEST_F(ScreeningFixture, SomeCustomersOfALargerLevelAreSeatedAtTheStart) {
  std::set<int> countsSeen;
  for (std::uint64_t seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::instance().seed(kRandomSeed + seed);
    ASSERT_NE(startWithOrders({P3_WATER}, 5), nullptr);
    EXPECT_EQ(hall->getPreSeatedCount(), 0) << "five customers";
    // Seeded again, so the larger level starts from the same random state however many draws the
    // smaller one made.
    engine::Random::instance().seed(kRandomSeed + seed);
    ASSERT_NE(startWithOrders({P3_WATER, P3_BURGER}, 6), nullptr);
    ASSERT_EQ(LevelTotalCustomer, 6);
    // Copied after the opening, so the list of the customer at the door already has its seat in
    // front. Below, only the lists of seated customers, from 0 to seated - 1, are compared.
    const std::vector<std::vector<int>> lists(CarActivity.begin(), CarActivity.begin() + 3);
    const int seated = hall->getPreSeatedCount();
    ASSERT_GE(seated, 0);
    ASSERT_LE(seated, 2);
    countsSeen.insert(seated);
    std::set<int> seats;
    for (int k = 0; k < seated; ++k) {
      Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE + k);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->getLocalZOrder(), 102);
      // The seat is found by its occupant, since a customer seated at the start has no seat code
      // in its list; 0 stays when no table holds it.
      int seat = 0;
      for (int s = P3_SEAT_A1; s <= P3_SEAT_C10; ++s)
        if (hall->seatTable(s)->getCharacter(0) == c) seat = s;
      ASSERT_NE(seat, 0) << "it holds its chair";
      seats.insert(seat);
      EXPECT_EQ(c->getPosition(), hall->getPositionUsingTag(seat, false, 0));
      // Not the offset of a customer who walked to its chair, which sits at (0, -8) or, in one
      // corner case, (4, -4).
      EXPECT_EQ(c->getPose(Character::FRONT_SIT)->getPosition(), Vec2(-4, 4));
      EXPECT_EQ(c->getActivities(), lists[static_cast<std::size_t>(k)]) << "no seat in front";
      EXPECT_FALSE(isSeat(c->getActivity()));
    }
    EXPECT_EQ(seats.size(), static_cast<std::size_t>(seated));
    // The pre-seated count as entered; the entry at the start brings the next one to the door.
    EXPECT_EQ(hall->enteredCustomers(), seated + 1);
    Character* next = hall->customerWithTag(CUSTOMER_TAG_BASE + seated);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(isSeat(next->getActivity())) << "an entering customer is promised a seat first";
    EXPECT_EQ(CarActivity[static_cast<std::size_t>(seated)].front(), next->getActivity())
        << "the seat goes into the level's order list too";
  }
  // Rests on these twelve seeds: a change in the number or order of random draws during the
  // opening can shift which counts turn up.
  EXPECT_EQ(countsSeen, (std::set<int>{0, 1, 2})) << "every count occurs over the seeds";
}

TEST_F(ScreeningFixture, TheHallNeverShowsTheTutorialAndLeavesThePhaseAsItFoundIt) {
  CurrentPhase = PHASE_SCREEN_AREA;
  CurrentLevel = 1;
  ASSERT_NE(PrepareCurrentLevel(), nullptr);
  // Hint and combo are set between preparing the level and running it, so it must be the hall's
  // own start that clears them.
  isHintAvailable = true;  // as a level generated with its tutorial
  TotalCombo = 4;
  ASSERT_NE(run(), nullptr);
  EXPECT_FALSE(isHintAvailable);
  EXPECT_EQ(hall->getPreSeatedCount(), 0);
  EXPECT_EQ(CurrentPhase, PHASE_SCREEN_AREA);
  EXPECT_EQ(TotalCombo, 0);
  EXPECT_EQ(hall->getHint(), nullptr);
}

TEST_F(ScreeningFixture, WithoutALevelDesignTheHallPlaysLevelTwenty) {
  CurrentPhase = PHASE_TICKET_AREA;  // as left by another area
  CurrentLevel = 3;
  // No level design is loaded, and that is the condition for the fallback. The phase and level set
  // above are both different from the results expected below, so neither can pass by being left
  // alone.
  ASSERT_EQ(Activity, nullptr);
  engine::Scene* scene = createPlayScene(PHASE_SCREEN_AREA);
  ASSERT_NE(scene, nullptr);
  runScene(scene);
  hall = dynamic_cast<Phase3*>(scene->getChildren().front());
  ASSERT_NE(hall, nullptr) << "createPlayScene(3) makes the screening hall";
  EXPECT_EQ(CurrentLevel, 20);
  EXPECT_EQ(CurrentPhase, PHASE_SCREEN_AREA) << "the direct start sets the area the hall reads";
  EXPECT_NE(Activity, nullptr);
  // Goes through the lists of all customers, as the first already has its seat in front, which is
  // why seat codes are accepted beside the foods.
  for (int k = 0; k < LevelTotalCustomer; ++k)
    for (int code : CarActivity[static_cast<std::size_t>(k)])
      EXPECT_TRUE(isSeat(code) || (code >= P3_BURGER && code <= P3_WATER)) << "a level of the hall";
  EXPECT_EQ(hall->getTopPanel()->getCustomerTarget(), LevelTotalCustomer);
}

TEST_F(ScreeningFixture, TheRefillPointIsWhiteExactlyWhileACounterIsBelowFull) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  // The colour is brought up to date by a frame, so one has to pass before it is read, here and
  // again after the tap.
  step();
  EXPECT_NE(hall->getRefillPoint()->getColor(), engine::Color3B::WHITE);
  tapStation(P3_COLD_DRINK);
  // One item off a full counter, 5 to 4, is already enough to turn the refill point white.
  EXPECT_EQ(hall->stockCount(P3_COLD_DRINK), 4);
  step();
  EXPECT_EQ(hall->getRefillPoint()->getColor(), engine::Color3B::WHITE) << "white in the next frame";
}

}  // namespace
}  // namespace screening_test
