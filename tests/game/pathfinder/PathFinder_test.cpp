/*
 * Checks that PathFinder picks one exact path, not just a shortest one. Small drawn maps compare
 * it with a written answer and with the reference search; random maps and the ticket hall compare
 * it with the reference alone. Paths are turned into strings of step letters, so a mismatch is
 * readable in the test output. The last tests drive TraceQueue directly, because its handling of
 * equal estimates decides which of several equal routes wins.
 */
#include "PathFinder/PathFinder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/platform/Log.h"
#include "game/pathfinder/GridMap.h"
#include "game/pathfinder/ReferencePathFinder.h"
#include "game/pathfinder/TicketHallMap.h"

namespace {

// Steps as letters: R right, D down (row + 1), L left, U up.
std::string spell(const std::vector<Graph::Connection>& steps) {
  std::string out;
  for (const Graph::Connection& c : steps) {
    // Each step is taken to change one coordinate by one tile, so the first difference found names
    // it, and U is what remains.
    if (c.to.x > c.from.x) out += 'R';
    else if (c.to.x < c.from.x) out += 'L';
    else if (c.to.y > c.from.y) out += 'D';
    else out += 'U';
  }
  return out;
}

struct Scenario {
  const char* name;
  std::vector<std::string> rows;
  Graph::Node start, goal;
  // 0 when a path was found, -1 when there is none. A start that equals the goal gives 0 with no
  // steps, so an empty path alone doesn't mean failure.
  int result;
  const char* steps;  // the exact path, or "" when none
};

class PathScenario : public testing::TestWithParam<Scenario> {};

TEST_P(PathScenario, ChoosesTheExactPath) {
  const Scenario& s = GetParam();
  GridMap map(s.rows);
  auto graph = Graph::createWithScene(&map);
  std::vector<Graph::Connection> steps;
  PathFinder finder;
  // The callback receives the steps in walking order, from start to goal.
  const int result = finder.find(graph.get(), s.start, s.goal, [&](Graph::Connection& c) { steps.push_back(c); });
  EXPECT_EQ(result, s.result) << s.name;
  EXPECT_EQ(spell(steps), s.steps) << s.name << ": the search chose another path among equally short ones";
  // Stays empty when the reference finds no path, which matches the empty string expected for a
  // result of -1.
  std::vector<Graph::Connection> expected;
  reference::find(*graph, s.start, s.goal, expected);
  EXPECT_EQ(spell(steps), spell(expected)) << s.name << ": differs from the reference search";
}

// The ties matter most here. In the 2 by 2 map both RD and DR take two steps, and only RD is
// accepted. Two cases fix the treatment of the start: a wall or a tile off the map may be left,
// although neither may be entered.
INSTANTIATE_TEST_SUITE_P(
    Maps, PathScenario,
    testing::Values(
        Scenario{"straight", {"....."}, {0, 0}, {4, 0}, 0, "RRRR"},
        Scenario{"one tile away", {".."}, {0, 0}, {1, 0}, 0, "R"},
        Scenario{"start equals goal", {"..", ".."}, {1, 1}, {1, 1}, 0, ""},
        Scenario{"two equal routes take right first", {"..", ".."}, {0, 0}, {1, 1}, 0, "RD"},
        Scenario{"equal routes on a wider map", {"....", "....", "...."}, {0, 0}, {3, 2}, 0, "RDRRD"},
        Scenario{"around a wall", {"...", ".#.", "..."}, {0, 1}, {2, 1}, 0, "DRRU"},
        Scenario{"bend through a corridor", {".#...", ".#.#.", "...#."}, {0, 0}, {4, 2}, 0, "DDRRUURRDD"},
        Scenario{"upward and left", {"...", "...", "..."}, {2, 2}, {0, 0}, 0, "LULU"},
        Scenario{"walled-in goal", {".....", ".###.", ".#.#.", ".###."}, {0, 0}, {2, 2}, -1, ""},
        Scenario{"goal is a wall", {".#."}, {0, 0}, {1, 0}, -1, ""},
        Scenario{"goal off the map", {"..."}, {0, 0}, {5, 0}, -1, ""},
        Scenario{"start on a wall still expands", {"#.."}, {0, 0}, {2, 0}, 0, "RR"},
        Scenario{"start off the map steps in", {"..."}, {-1, 0}, {2, 0}, 0, "RRR"},
        Scenario{"walled-in start", {".###.", ".#.#.", ".###."}, {2, 1}, {0, 0}, -1, ""}),
    [](const testing::TestParamInfo<Scenario>& param) {
      std::string n = param.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, so "walled-in goal"
      // becomes "walled_in_goal".
      for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(PathFinder, MatchesTheReferenceOnRandomHallSizedMaps) {
  // A fixed seed gives the same maps on each run, so a failing round and query can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 30; ++round) {
    std::vector<std::string> rows(40, std::string(71, '.'));
    // Goes from 10 percent in round 0 to 39 percent in round 29, from open floors to maps with
    // many cut-off areas.
    const int wallPercent = 10 + round % 30;
    for (auto& row : rows)
      for (char& c : row) if (static_cast<int>(rng() % 100) < wallPercent) c = '#';
    GridMap map(rows);
    auto graph = Graph::createWithScene(&map);
    for (int q = 0; q < 4; ++q) {
      // Start and goal may fall on walls or coincide. They are kept, since both searches must
      // agree there too.
      Graph::Node a{static_cast<float>(rng() % 71), static_cast<float>(rng() % 40)};
      Graph::Node b{static_cast<float>(rng() % 71), static_cast<float>(rng() % 40)};
      std::vector<Graph::Connection> got, want;
      PathFinder finder;
      const int r = finder.find(graph.get(), a, b, [&](Graph::Connection& c) { got.push_back(c); });
      const int w = reference::find(*graph, a, b, want);
      // The result is compared before the path and a mismatch ends the test, so the first
      // difference is the one reported.
      ASSERT_EQ(r, w) << "round " << round << " query " << q;
      ASSERT_EQ(spell(got), spell(want)) << "round " << round << " query " << q;
    }
  }
}

// The real hall: its longest route, a goal no route reaches, and random pairs take the reference's
// paths exactly.
TEST(PathFinder, MatchesTheReferenceOnTheTicketHallMap) {
  GridMap map = ticket_hall::walkMap();
  // An empty map has to stop the test here, because the random pairs below take remainders by its
  // width and height.
  ASSERT_GT(map.mapSizeInTiles().width, 0) << "the hall map is built into the resources";
  auto graph = Graph::createWithScene(&map);
  const ticket_hall::Pair diameter = ticket_hall::diameter(map);
  EXPECT_EQ(diameter.steps, 94) << "the map's longest route changed; the benchmark's figure moves with it";
  // The longest route is run both ways, as ties can fall differently from the other end. The third
  // goal can't be reached, so the search must exhaust its open tiles.
  std::vector<std::pair<Graph::Node, Graph::Node>> pairs = {
      {diameter.from, diameter.to}, {diameter.to, diameter.from}, {diameter.from, ticket_hall::unreachableFrom(map, diameter.from)}};
  std::mt19937 rng(2026);
  const engine::Size size = map.mapSizeInTiles();
  for (int i = 0; i < 120; ++i) {
    // Values in braces are evaluated from left to right, so the seed fixes which number becomes
    // which coordinate.
    pairs.push_back({{static_cast<float>(rng() % static_cast<unsigned>(size.width)), static_cast<float>(rng() % static_cast<unsigned>(size.height))},
                     {static_cast<float>(rng() % static_cast<unsigned>(size.width)), static_cast<float>(rng() % static_cast<unsigned>(size.height))}});
  }
  for (const auto& [a, b] : pairs) {
    std::vector<Graph::Connection> got, want;
    // Each pair gets a new finder, while the graph is shared by all of them.
    PathFinder finder;
    const int r = finder.find(graph.get(), a, b, [&](Graph::Connection& c) { got.push_back(c); });
    const int w = reference::find(*graph, a, b, want);
    ASSERT_EQ(r, w) << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
    ASSERT_EQ(spell(got), spell(want)) << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
  }
}

TEST(TraceQueue, RemovingAnAbsentNodeLogsTheAssertionLine) {
  GridMap map({"..."});
  auto graph = Graph::createWithScene(&map);
  TraceQueue::Storage storage;
  TraceQueue queue(*graph, storage);
  queue.push(NodeTrace{{0, 0}, Graph::Connection::NONE, 0, 2});
  std::vector<std::string> lines;
  // Catches only error lines. The sink refers to the local vector, so the old one is put back
  // before the assertions, which may leave the test early.
  auto old = engine::setLogSink([&](engine::LogPriority p, const std::string&, const std::string& line) {
    if (p == engine::LogPriority::Error) lines.push_back(line);
  });
  // The queue holds only (0, 0). Removing another tile must log one line, compared whole with its
  // number, and leave the queue as it was.
  queue.remove({2, 0});
  engine::setLogSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Classes/PathFinder function:remove line:108");
  EXPECT_TRUE(queue.contains({0, 0}));
}

TEST(TraceQueue, PushKeepsTheEarlierOfEqualsOnTopPopSinksPastEquals) {
  GridMap map({"...."});
  auto graph = Graph::createWithScene(&map);
  TraceQueue::Storage storage;
  TraceQueue queue(*graph, storage);
  // Two equal estimates and then a smaller one: 3 rises to the top, and the pop decides which of
  // the two fives follows.
  queue.push(NodeTrace{{0, 0}, Graph::Connection::NONE, 0, 5});
  queue.push(NodeTrace{{1, 0}, Graph::Connection::NONE, 0, 5});
  queue.push(NodeTrace{{2, 0}, Graph::Connection::NONE, 0, 3});
  EXPECT_EQ(queue.top().node, (Graph::Node{2, 0}));
  queue.pop();
  // The sinking record swaps with a child of equal estimate, so the later-pushed equal rises.
  EXPECT_EQ(queue.top().node, (Graph::Node{1, 0}));
  // The removed record keeps its slot with an INVALID node, so top can return it and a search has
  // to pop such slots before using the top.
  queue.remove({1, 0});
  EXPECT_FALSE(queue.contains({1, 0}));
  EXPECT_TRUE(queue.contains({0, 0}));
  EXPECT_EQ(queue.top().node, Graph::Node::INVALID) << "removal marks in place";
}

}  // namespace
