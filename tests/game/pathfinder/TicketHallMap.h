#pragma once
// The ticket hall's own walk map for path tests and benchmarks, read from the built resources, and the
// routes across it found by breadth-first search.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "PathFinder/Graph.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXTiledMap.h"
#include "game/pathfinder/GridMap.h"

namespace ticket_hall {

// Walls where a tile of the walk layer carries "Wall"; an empty map when the resources are missing.
// Drains the autorelease pool, which held the loaded map.
inline GridMap walkMap() {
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
  engine::AutoreleasePool::current().drain();
  return GridMap(rows);
}

// Steps from `from` to every tile (row-major), -1 where it cannot be reached.
inline std::vector<int> stepsFrom(const GridMap& map, Graph::Node from) {
  const engine::Size size = map.mapSizeInTiles();
  const int width = static_cast<int>(size.width);
  std::vector<int> distance(static_cast<std::size_t>(size.width * size.height), -1);
  std::deque<Graph::Node> frontier{from};
  distance[static_cast<std::size_t>(from.y * width + from.x)] = 0;
  while (!frontier.empty()) {
    const Graph::Node n = frontier.front();
    frontier.pop_front();
    const int d = distance[static_cast<std::size_t>(n.y * width + n.x)];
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
  return distance;
}

struct Pair {
  Graph::Node from, to;
  int steps = -1;  // -1: no route
};

// The two walkable tiles farthest apart by route (the first such pair in row-major order).
inline Pair diameter(const GridMap& map) {
  const engine::Size size = map.mapSizeInTiles();
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  Pair best;
  for (int i = 0; i < width * height; ++i) {
    const Graph::Node from{static_cast<float>(i % width), static_cast<float>(i / width)};
    if (map.isWallAtTileCoord({from.x, from.y})) continue;
    const std::vector<int> distance = stepsFrom(map, from);
    for (int j = 0; j < width * height; ++j) {
      if (distance[static_cast<std::size_t>(j)] > best.steps)
        best = {from, {static_cast<float>(j % width), static_cast<float>(j / width)}, distance[static_cast<std::size_t>(j)]};
    }
  }
  return best;
}

// A goal no route from `from` reaches: a walkable tile walled off from it when the map has one,
// otherwise a wall.
inline Graph::Node unreachableFrom(const GridMap& map, Graph::Node from) {
  const engine::Size size = map.mapSizeInTiles();
  const int width = static_cast<int>(size.width);
  const std::vector<int> distance = stepsFrom(map, from);
  Graph::Node wall = Graph::Node::INVALID;
  for (std::size_t i = 0; i < distance.size(); ++i) {
    const Graph::Node n{static_cast<float>(static_cast<int>(i) % width), static_cast<float>(static_cast<int>(i) / width)};
    if (distance[i] >= 0) continue;
    if (!map.isWallAtTileCoord({n.x, n.y})) return n;
    if (wall == Graph::Node::INVALID) wall = n;
  }
  return wall;
}

}  // namespace ticket_hall
