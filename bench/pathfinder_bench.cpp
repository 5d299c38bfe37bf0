// One search across a hall-sized map (71 x 40 tiles) between far corners: the indexed search against
// the straightforward reference with linear scans.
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

#include <deque>

#include "engine/resources/FileUtils.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXTiledMap.h"

namespace {

// The ticket hall's own walk map, read from the built resources: walls where a tile of the walk layer
// carries "Wall".
GridMap ticketHallMap() {
  engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR);
  engine::TMXTiledMap* map = engine::TMXTiledMap::create("Phase1New.tmx");
  if (!map) return GridMap({});
  engine::TMXLayer* layer = map->getLayer("Background");
  const int width = static_cast<int>(map->getMapSize().width);
  const int height = static_cast<int>(map->getMapSize().height);
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t gid = layer ? layer->getTileGIDAt(engine::Vec2(float(x), float(y))) : 0;
      const engine::Value properties = gid ? map->getPropertiesForGID(gid) : engine::Value();
      if (properties.getType() == engine::Value::Type::MAP && properties.asValueMap().count("Wall"))
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    }
  }
  return GridMap(rows);
}

// The customer entrance (1134, 259) as a tile of the 16 px map, and the walkable tile with the longest
// route from it: the two walk points farthest apart.
struct FarthestPoints {
  Graph::Node from;
  Graph::Node to;
};

FarthestPoints farthestFromEntrance(const GridMap& map) {
  const Graph::Node entrance{std::trunc(1134.0f / 16), std::trunc((640.0f - 259.0f) / 16)};
  const engine::Size size = map.mapSizeInTiles();
  const int width = static_cast<int>(size.width);
  std::vector<int> distance(static_cast<std::size_t>(size.width * size.height), -1);
  std::deque<Graph::Node> frontier{entrance};
  distance[static_cast<std::size_t>(entrance.y * width + entrance.x)] = 0;
  Graph::Node farthest = entrance;
  while (!frontier.empty()) {
    const Graph::Node n = frontier.front();
    frontier.pop_front();
    const int d = distance[static_cast<std::size_t>(n.y * width + n.x)];
    if (d > distance[static_cast<std::size_t>(farthest.y * width + farthest.x)]) farthest = n;
    for (const Graph::Node next : {Graph::Node{n.x + 1, n.y}, Graph::Node{n.x, n.y + 1}, Graph::Node{n.x - 1, n.y},
                                   Graph::Node{n.x, n.y - 1}}) {
      const engine::Vec2 t(next.x, next.y);
      if (!map.isValidTileCoord(t) || map.isWallAtTileCoord(t)) continue;
      int& seen = distance[static_cast<std::size_t>(next.y * width + next.x)];
      if (seen >= 0) continue;
      seen = d + 1;
      frontier.push_back(next);
    }
  }
  return {entrance, farthest};
}

void BM_TicketHallIndexed(benchmark::State& state) {
  GridMap map = ticketHallMap();
  auto graph = Graph::createWithScene(&map);
  const FarthestPoints points = farthestFromEntrance(map);
  int steps = 0;
  for (auto _ : state) {
    steps = 0;
    PathFinder finder;
    benchmark::DoNotOptimize(finder.find(graph.get(), points.from, points.to, [&](Graph::Connection&) { ++steps; }));
  }
  state.counters["steps"] = steps;
}
BENCHMARK(BM_TicketHallIndexed)->Unit(benchmark::kMicrosecond);

void BM_TicketHallReference(benchmark::State& state) {
  GridMap map = ticketHallMap();
  auto graph = Graph::createWithScene(&map);
  const FarthestPoints points = farthestFromEntrance(map);
  std::size_t steps = 0;
  for (auto _ : state) {
    std::vector<Graph::Connection> path;
    benchmark::DoNotOptimize(reference::find(*graph, points.from, points.to, path));
    steps = path.size();
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_TicketHallReference)->Unit(benchmark::kMicrosecond);

}  // namespace
