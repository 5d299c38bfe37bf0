/*
 * Checks how a Character turns positions into tiles and how moveToward ends: in a walk, an arrival
 * at once, a wall sound or a missing route. The scene records each CharacterReachedAtDesination
 * call with its tag, and its onArrival hook lets a test act inside that call. Tests either read
 * the record directly after moveToward, which proves the report came within the call, or step
 * frames until it appears. The last tests follow the link between a customer and its place at a
 * station, held on both sides by setInfo and ItemDetails, which must be undone when the customer
 * is sent on or removed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterFixture.h"
#include "characters/ItemDetails.h"
#include "rules/Progress.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"

namespace character_test {
namespace {

using WalkTest = CharacterFixture;

// Two distinct tags, so a test can tell which order an arrival belongs to.
constexpr int kStation = 10001;
constexpr int kFar = 10002;

int count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

std::vector<std::string> effects() { return engine::Audio::instance().recording()->effectsPlayed(); }

// Columns are x / 16 and rows (48 - y) / 16, both cut to whole numbers, since y grows upwards and
// rows count down from the top. For (63, 1) that gives 3.9 and 2.9, hence tile (3, 2).
TEST_F(WalkTest, TileQuestionsFollowTheTruncationRules) {
  makeScene({"....", ".#..", "...."});  // 4 x 3 tiles of 16 px: 64 x 48 px
  Character* c = addCharacter(CHARACTER_SERVANT, "", {0, 0});
  struct Row {
    const char* name;
    engine::Vec2 position;
    engine::Vec2 tile;
  };
  const Row rows[] = {
      {"top-left tile", {1, 47}, {0, 0}},
      {"on a vertical border: the right tile", {16, 40}, {1, 0}},
      {"on a horizontal border: the tile whose top edge it is", {5, 32}, {0, 1}},
      {"bottom row", {63, 1}, {3, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(c->tileCoordForPosition(row.position), row.tile);
  }
  // The centre of the tile: x = 16 + 8 = 24 and y = 48 - (16 + 8) = 24.
  EXPECT_EQ(c->positionForTileCoord({1, 1}), engine::Vec2(24, 24));
  EXPECT_TRUE(c->isWallAtTileCoord({1, 1})) << "a Wall key counts whatever its value";
  EXPECT_FALSE(c->isWallAtTileCoord({2, 1}));
  // A tile outside the map is answered with false and not treated as a wall.
  EXPECT_FALSE(c->isWallAtTileCoord({-1, 0}));
  // Columns run from 0 to 3, so 4 is the first one outside.
  EXPECT_FALSE(c->isValidTileCoord({4, 0}));
  EXPECT_FALSE(c->isDogAtTilecoord({0, 0}));
}

TEST_F(WalkTest, CloseTargetsAreReachedAtOnceWithoutWalking) {
  struct Row {
    const char* name;
    engine::Vec2 offset;
  };
  const Row rows[] = {{"same tile", {0, 0}}, {"one tile right", {1, 0}}, {"diagonal neighbour", {1, 1}}};
  makeOpenScene();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one scene, so the record is emptied to keep the previous row's arrival out of
    // the count.
    scene->calls.clear();
    Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {5, 5});
    // An arbitrary value set beforehand, so that overwriting it on this path would show.
    c->setDestination(7);
    c->moveToward(c->positionForTileCoord(engine::Vec2(5, 5) + row.offset), kStation, nullptr);
    // No frame is stepped in between: the report is made inside moveToward.
    const auto arrivals = scene->callsNamed("CharacterReachedAtDesination");
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].who, CHARACTER_CUSTOMER);
    EXPECT_EQ(arrivals[0].tag, kStation);
    EXPECT_EQ(c->getDestination(), 7) << "the destination field is left as it was";
    EXPECT_FALSE(c->isWalking());
    EXPECT_EQ(c->stepsLeft(), 0u);
    c->removeFromParent();
  }
}

TEST_F(WalkTest, ArrivalIsReportedOnceAsTheLastStepBegins) {
  struct Row {
    const char* name;
    engine::Vec2 to;
    int steps;
  };
  // The step count is the sum of both distances, as steps are never diagonal: from (5, 5) to (8,
  // 3) it is 3 + 2 = 5.
  const Row rows[] = {{"two tiles right", {7, 5}, 2}, {"four tiles down", {5, 9}, 4}, {"a bend", {8, 3}, 5}};
  makeOpenScene();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    scene->calls.clear();
    Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {5, 5});
    std::vector<engine::Vec2> seenAt;
    scene->onArrival = [&](int, Character* who, int) {
      seenAt.push_back(who->tileCoordForPosition(who->getPosition()));
    };
    c->moveToward(c->positionForTileCoord(row.to), kFar, nullptr);
    EXPECT_TRUE(c->isWalking());
    EXPECT_EQ(c->getDestination(), kFar);
    // A step leaves the list when it begins, so a walk of two tiles shows one left right after the
    // order.
    EXPECT_EQ(static_cast<int>(c->stepsLeft()), row.steps - 1) << "the first step starts at once";
    ASSERT_TRUE(runUntil([&] { return !seenAt.empty(); }, 2.0));
    EXPECT_EQ(c->stepsLeft(), 0u);
    EXPECT_FALSE(c->isWalking());
    EXPECT_NE(seenAt[0], row.to) << "the scene hears of the arrival before the last tile is covered";
    // Across and down together the distance is exactly one tile, so only the last step is
    // outstanding.
    EXPECT_EQ(std::abs(seenAt[0].x - row.to.x) + std::abs(seenAt[0].y - row.to.y), 1.0f);
    // Gives the last step time to finish, then confirms that finishing it brings no second report.
    step(10);
    EXPECT_EQ(scene->callsNamed("CharacterReachedAtDesination").size(), 1u);
    EXPECT_EQ(c->getPosition(), c->positionForTileCoord(row.to));
    // The hook captures seenAt by reference, so it is removed before that vector goes out of
    // scope.
    scene->onArrival = nullptr;
    c->removeFromParent();
  }
}

TEST_F(WalkTest, StepTimesFollowTheWalkerAndTheDirection) {
  makeOpenScene();
  setSelectedBoosterValueFromStart(BOOSTER_SPEED_UP, false);
  EXPECT_DOUBLE_EQ(addCharacter(CHARACTER_CUSTOMER, "Alex", {1, 1})->getSecondsPerTile(), 0.038);
  EXPECT_DOUBLE_EQ(addCharacter(CHARACTER_SERVANT, "", {1, 1})->getSecondsPerTile(), 0.031);
  // The booster is switched before the next servant is created, and that servant's time drops from
  // 0.031 to 0.001.
  setSelectedBoosterValueFromStart(BOOSTER_SPEED_UP, true);
  EXPECT_DOUBLE_EQ(addCharacter(CHARACTER_SERVANT, "", {1, 1})->getSecondsPerTile(), 0.001);

  // Ten horizontal customer steps of 0.038 x 0.56 = 0.02128 s. Each step's move is started by the
  // previous one's end, so it begins stepping a frame later and lasts whole frames (two at 1/60 s):
  // arrival as the tenth begins, after nine steps.
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Alex", {2, 5});
  c->moveToward(c->positionForTileCoord({12, 5}), kFar, nullptr);
  int framesUntilArrival = 0;
  // The limit of 100 frames ends the loop if no arrival comes, and the comparison below then fails
  // instead of hanging.
  while (scene->callsNamed("CharacterReachedAtDesination").empty() && framesUntilArrival < 100) {
    step(1);
    ++framesUntilArrival;
  }
  // 0.02128 s x 60 is about 1.28 frames, rounded up to 2 per step, so nine steps take 18 frames.
  EXPECT_EQ(framesUntilArrival, 9 * static_cast<int>(std::ceil(0.038 * 0.56 * 60)));
}

TEST_F(WalkTest, AWalkOrderedInsideTheArrivalCallbackStarts) {
  makeOpenScene();
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Harry", {2, 2});
  bool sentOn = false;
  scene->onArrival = [&](int, Character* who, int tag) {
    // Only the first arrival at kFar sends the customer on; the later one at kStation must not
    // order another walk.
    if (tag != kFar || sentOn) return;
    sentOn = true;
    who->moveToward(who->positionForTileCoord({4, 8}), kStation, nullptr);
  };
  c->moveToward(c->positionForTileCoord({5, 2}), kFar, nullptr);
  ASSERT_TRUE(runUntil([&] { return sentOn; }, 2.0));
  EXPECT_TRUE(c->isWalking()) << "the new walk is accepted and running";
  EXPECT_GT(c->stepsLeft(), 0u);
  ASSERT_TRUE(runUntil([&] { return scene->callsNamed("CharacterReachedAtDesination").size() == 2; }, 2.0));
  EXPECT_EQ(scene->callsNamed("CharacterReachedAtDesination")[1].tag, kStation);
  // The second report also comes as the last step begins, so the position is compared only after
  // further frames.
  step(20);
  // The old walk's last move ran alongside the new walk's first (moves stack); the later moves go to
  // absolute tile centres and absorb it, so the walker ends where the new walk was aimed.
  EXPECT_EQ(c->getPosition(), c->positionForTileCoord({4, 8}));
}

TEST_F(WalkTest, AWallTargetOnlyPlaysTheWallSound) {
  // The wall is at tile (5, 2), the target itself, at the end of an otherwise open row.
  makeScene({"......", "......", ".....#", "......"});
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Vezov", {0, 2});
  c->moveToward(c->positionForTileCoord({5, 2}), kFar, nullptr);
  EXPECT_EQ(count(effects(), "hitWall.wav"), 1);
  EXPECT_FALSE(c->isWalking());
  // The frames rule out a delayed arrival or a late first step.
  step(30);
  EXPECT_TRUE(scene->callsNamed("CharacterReachedAtDesination").empty());
  EXPECT_EQ(c->getPosition(), c->positionForTileCoord({0, 2}));
}

TEST_F(WalkTest, AWalkWithoutRouteTakesNoStepAndReportsArrivalAtOnce) {
  // Tile (6, 2) is open, but its four direct neighbours are walls, so the target is valid and
  // still cannot be reached.
  makeScene({"........", "......#.", ".....#.#", "......#."});
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Zavovu", {0, 0});
  c->moveToward(c->positionForTileCoord({6, 2}), kFar, nullptr);
  const auto arrivals = scene->callsNamed("CharacterReachedAtDesination");
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].tag, kFar);
  EXPECT_FALSE(c->isWalking());
  EXPECT_EQ(c->stepsLeft(), 0u);
  // The log entry tells this case from a normal immediate arrival, which the scene sees in the
  // same way.
  EXPECT_EQ(logs->count("no route"), 1u);
  step(30);
  EXPECT_EQ(c->getPosition(), c->positionForTileCoord({0, 0}));
  EXPECT_EQ(scene->callsNamed("CharacterReachedAtDesination").size(), 1u);
}

TEST_F(WalkTest, AWalkIsIgnoredWhileOneRunsUnlessItWasCancelled) {
  makeOpenScene();
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {1, 1});
  c->moveToward(c->positionForTileCoord({10, 1}), kFar, nullptr);
  // Kept for comparison: an ignored order must leave both the remaining steps and the destination
  // alone.
  const std::size_t left = c->stepsLeft();
  c->moveToward(c->positionForTileCoord({1, 8}), kStation, nullptr);
  EXPECT_EQ(c->stepsLeft(), left);
  EXPECT_EQ(c->getDestination(), kFar);

  // Stops the running moves first, then sets the flag that lets the next order through. moveToward
  // clears the flag again, so it serves for one order only.
  c->stopAllActions();
  c->walkCancelled = true;
  c->moveToward(c->positionForTileCoord({1, 8}), kStation, nullptr);
  EXPECT_EQ(c->getDestination(), kStation);
  EXPECT_FALSE(c->walkCancelled);
  ASSERT_TRUE(runUntil([&] { return !scene->callsNamed("CharacterReachedAtDesination").empty(); }, 2.0));
  EXPECT_EQ(scene->callsNamed("CharacterReachedAtDesination")[0].tag, kStation);
}

TEST_F(WalkTest, TheStationPlaceIsGivenBackOnEverySendOn) {
  struct Row {
    const char* name;
    std::vector<std::string> map;
    engine::Vec2 target;
  };
  const std::vector<std::string> open(6, std::string(10, '.'));
  // One row for each way moveToward can end. In the last map the target (7, 1) is walled in on its
  // four sides.
  const Row rows[] = {
      {"a walk", open, {8, 3}},
      {"arrival at once", open, {3, 4}},
      {"a wall target", {"..........", "..........", "..........", "........#.", "..........", ".........."},
       {8, 3}},
      {"no route", {".......#..", "......#.#.", ".......#..", "..........", "..........", ".........."}, {7, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    makeScene(row.map);
    engine::Node* station = engine::Node::create();
    ItemDetails* table = ItemDetails::create();
    // The test keeps its own reference for the checks after the move and gives it up at the end of
    // the row.
    table->retain();
    station->setUserData(table);
    scene->addChild(station);
    // Two places, so that index 1 used below exists.
    table->setMaxSpace(2);
    Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {3, 3});
    // The link has two halves: the table points at the customer, and the customer knows its
    // station and index.
    table->setCharacter(1, c);
    c->setInfo(station, 1);
    c->moveToward(c->positionForTileCoord(row.target), kFar, nullptr);
    // Checked without stepping a frame, so the place has to be freed during the call, whatever the
    // outcome of the order.
    EXPECT_TRUE(table->isEmptyAtIndex(1));
    EXPECT_EQ(table->getCharacter(1), nullptr);
    EXPECT_EQ(c->getStationNode(), nullptr);
    table->release();
  }
}

TEST_F(WalkTest, ANewPlaceGivesBackTheOldAndLeavingTheSceneClearsIt) {
  makeOpenScene();
  ItemDetails* chairs = ItemDetails::create();
  ItemDetails* counter = ItemDetails::create();
  chairs->retain();
  counter->retain();
  engine::Node* chairNode = engine::Node::create();
  engine::Node* counterNode = engine::Node::create();
  chairNode->setUserData(chairs);
  counterNode->setUserData(counter);
  scene->addChild(chairNode);
  scene->addChild(counterNode);
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {3, 3});

  chairs->setCharacter(0, c);
  c->setInfo(chairNode, 0);
  // Repeating the same node and index must not run the release of the old place, which would empty
  // the chair just taken.
  c->setInfo(chairNode, 0);
  EXPECT_EQ(chairs->getCharacter(0), c) << "the same place again is kept";

  counter->setCharacter(0, c);
  // The counter already holds the customer at this point; setInfo then frees the chair and leaves
  // the counter's entry alone.
  c->setInfo(counterNode, 0);
  EXPECT_TRUE(chairs->isEmptyAtIndex(0)) << "a new place gives back the old one";
  EXPECT_EQ(counter->getCharacter(0), c);

  // The customer is not used after this line, since removal may destroy it; only the counter is
  // examined.
  c->removeFromParent();
  EXPECT_TRUE(counter->isEmptyAtIndex(0)) << "no place points at a customer that has left";
  EXPECT_EQ(counter->getCharacter(0), nullptr);
  chairs->release();
  counter->release();
}

TEST_F(WalkTest, APlaceTakenByAnotherCustomerIsNotFreed) {
  makeOpenScene();
  ItemDetails* chairs = ItemDetails::create();
  chairs->retain();
  engine::Node* chairNode = engine::Node::create();
  chairNode->setUserData(chairs);
  scene->addChild(chairNode);
  Character* first = addCharacter(CHARACTER_CUSTOMER, "Steve", {3, 3});
  Character* second = addCharacter(CHARACTER_CUSTOMER, "Alex", {5, 3});
  first->setInfo(chairNode, 0);
  // The first customer still remembers this chair while the chair now holds the second. Sending
  // the first away may free the place only if it still holds that same customer.
  chairs->setCharacter(0, second);
  first->moveToward(first->positionForTileCoord({8, 3}), kFar, nullptr);
  EXPECT_EQ(chairs->getCharacter(0), second);
  chairs->release();
}

}  // namespace
}  // namespace character_test
