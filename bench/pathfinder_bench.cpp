// One search across a hall-sized map (71 x 40 tiles) between far corners: the indexed search against
// the straightforward reference with linear scans; and on the ticket hall's own map, its longest
// route and a goal no route reaches (the goal for any pair: under 100 us).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "PathFinder/PathFinder.h"
#include "game/pathfinder/GridMap.h"
#include "game/pathfinder/ReferencePathFinder.h"

namespace {

// Counters and furniture as wall bands with gaps, so the search has to wind around them.
GridMap hallLikeMap() {
  std::vector<std::string> rows(40, std::string(71, '.'));
  for (int band = 0; band < 5; ++band) {
    const int y = 6 + band * 7;
    for (int x = 0; x < 71; ++x) rows[y][x] = '#';
    rows[y][band % 2 ? 3 : 67] = '.';
  }
  return GridMap(rows);
}

const Graph::Node kFrom{1, 1};
const Graph::Node kTo{69, 38};

void BM_IndexedSearch(benchmark::State& state) {
  GridMap map = hallLikeMap();
  auto graph = Graph::createWithScene(&map);
  for (auto _ : state) {
    int steps = 0;
    PathFinder finder;
    benchmark::DoNotOptimize(finder.find(graph.get(), kFrom, kTo, [&](Graph::Connection&) { ++steps; }));
    benchmark::DoNotOptimize(steps);
  }
}
BENCHMARK(BM_IndexedSearch)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSearch(benchmark::State& state) {
  GridMap map = hallLikeMap();
  auto graph = Graph::createWithScene(&map);
  for (auto _ : state) {
    std::vector<Graph::Connection> steps;
    benchmark::DoNotOptimize(reference::find(*graph, kFrom, kTo, steps));
  }
}
BENCHMARK(BM_ReferenceSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// An open hall with a few counters: the usual case, where A* expands a narrow band.
void BM_IndexedSearchOpenHall(benchmark::State& state) {
  std::vector<std::string> rows(40, std::string(71, '.'));
  for (int x = 10; x < 60; ++x) rows[20][x] = '#';
  for (int y = 5; y < 35; ++y) rows[y][35] = '#';
  GridMap map(rows);
  auto graph = Graph::createWithScene(&map);
  for (auto _ : state) {
    PathFinder finder;
    benchmark::DoNotOptimize(finder.find(graph.get(), kFrom, kTo, [](Graph::Connection&) {}));
  }
}
BENCHMARK(BM_IndexedSearchOpenHall)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "game/pathfinder/TicketHallMap.h"

namespace {

// The ticket hall's own map: its two tiles farthest apart by route (94 steps, (0, 15) to (70, 39)),
// and a goal no route reaches, which the search must prove unreachable.
struct HallQueries {
  GridMap map = ticket_hall::walkMap();
  ticket_hall::Pair diameter = ticket_hall::diameter(map);
  Graph::Node unreachable = ticket_hall::unreachableFrom(map, diameter.from);
};

const HallQueries& hall() {
  static const HallQueries queries;
  return queries;
}

void searchHall(benchmark::State& state, Graph::Node from, Graph::Node to) {
  GridMap map = hall().map;
  auto graph = Graph::createWithScene(&map);
  int steps = 0;
  int result = 0;
  for (auto _ : state) {
    steps = 0;
    PathFinder finder;
    result = finder.find(graph.get(), from, to, [&](Graph::Connection&) { ++steps; });
    benchmark::DoNotOptimize(result);
  }
  state.counters["steps"] = result == 0 ? steps : -1;
  // Appended piece by piece: GCC 12 misreads a chain of + here (-Wrestrict).
  std::string label = "(";
  label += std::to_string(int(from.x));
  label += ", ";
  label += std::to_string(int(from.y));
  label += ") to (";
  label += std::to_string(int(to.x));
  label += ", ";
  label += std::to_string(int(to.y));
  label += ")";
  state.SetLabel(label);
}

void BM_TicketHallDiameter(benchmark::State& state) { searchHall(state, hall().diameter.from, hall().diameter.to); }
BENCHMARK(BM_TicketHallDiameter)->Unit(benchmark::kMicrosecond);

void BM_TicketHallUnreachableGoal(benchmark::State& state) { searchHall(state, hall().diameter.from, hall().unreachable); }
BENCHMARK(BM_TicketHallUnreachableGoal)->Unit(benchmark::kMicrosecond);

void BM_TicketHallDiameterReference(benchmark::State& state) {
  GridMap map = hall().map;
  auto graph = Graph::createWithScene(&map);
  std::size_t steps = 0;
  for (auto _ : state) {
    std::vector<Graph::Connection> path;
    benchmark::DoNotOptimize(reference::find(*graph, hall().diameter.from, hall().diameter.to, path));
    steps = path.size();
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_TicketHallDiameterReference)->Unit(benchmark::kMicrosecond);

}  // namespace
