// One search across a hall-sized map (71 x 40 tiles) between far corners: the indexed search against
// the straightforward reference with linear scans.
#include <benchmark/benchmark.h>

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
