/*
 * Turns a tile map into flat arrays that a path search can read by index. Reading the walls comes
 * first, since both the region labels and the neighbour table are built from them. After that the
 * character is not asked again: lookups by node go through indexOf, and mayConnect compares region
 * numbers instead of searching.
 */
#include "PathFinder/Graph.h"

const Graph::Node Graph::Node::INVALID{-1, -1};
const Graph::Connection Graph::Connection::NONE{Graph::Node{-1, -1}, Graph::Node{-1, -1}, 0};

std::shared_ptr<Graph> Graph::createWithScene(TileQueries* character) {
  auto graph = std::make_shared<Graph>();
  graph->init(character);
  return graph;
}

bool Graph::init(TileQueries* character) {
  _character = character;
  // Without a character the size is zero, so the loops below never run and the null pointer is
  // never used.
  const engine::Size size = character ? character->mapSizeInTiles() : engine::Size::ZERO;
  _width = static_cast<int>(size.width);
  _height = static_cast<int>(size.height);
  _blocked.assign(static_cast<std::size_t>(_width * _height), 0);
  _extraCost.assign(_blocked.size(), 0.0f);
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      const engine::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
      const auto i = static_cast<std::size_t>(y * _width + x);
      _blocked[i] = character->isWallAtTileCoord(tile) ? 1 : 0;
      // The cost hook: a tile with a dog would cost one more; no map places any.
      _extraCost[i] = character->isDogAtTilecoord(tile) ? 1.0f : 0.0f;
    }
  }
  labelRegions();
  _nodes.resize(_blocked.size());
  _next.resize(_blocked.size());
  for (int i = 0; i < _width * _height; ++i) {
    const Node n{static_cast<float>(i % _width), static_cast<float>(i / _width)};
    _nodes[static_cast<std::size_t>(i)] = n;
    // In a map 10 wide, tile 23 is column 3, row 2, and its candidates are tiles 24, 33, 22 and
    // 13.
    const Node candidates[4] = {{n.x + 1, n.y}, {n.x, n.y + 1}, {n.x - 1, n.y}, {n.x, n.y - 1}};
    for (int k = 0; k < 4; ++k) {
      const int to = indexOf(candidates[k]);
      _next[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] =
          to >= 0 && !_blocked[static_cast<std::size_t>(to)] ? to : -1;
    }
  }
  return true;
}

void Graph::labelRegions() {
  // Walls never change during a level, so which tiles connect is known once: a search for a goal in
  // another region would otherwise expand every tile it can reach before giving up.
  _region.assign(_blocked.size(), -1);
  std::vector<int> frontier;
  int regions = 0;
  for (std::size_t seed = 0; seed < _blocked.size(); ++seed) {
    if (_blocked[seed] || _region[seed] >= 0) continue;
    // Tiles are numbered when they are pushed, not when popped, so none enters the frontier twice.
    _region[seed] = regions;
    frontier.assign(1, static_cast<int>(seed));
    while (!frontier.empty()) {
      const int i = frontier.back();
      frontier.pop_back();
      const int x = i % _width, y = i / _width;
      // The column tests stop a step from wrapping into another row: at width 10, tile 9 plus 1
      // would be the first tile of row 1.
      const int next[4] = {x + 1 < _width ? i + 1 : -1, y + 1 < _height ? i + _width : -1, x > 0 ? i - 1 : -1,
                           y > 0 ? i - _width : -1};
      for (int n : next) {
        if (n < 0 || _blocked[static_cast<std::size_t>(n)] || _region[static_cast<std::size_t>(n)] >= 0) continue;
        _region[static_cast<std::size_t>(n)] = regions;
        frontier.push_back(n);
      }
    }
    ++regions;
  }
}

bool Graph::mayConnect(const Node& start, const Node& goal) const {
  const int g = indexOf(goal);
  if (g < 0 || _blocked[static_cast<std::size_t>(g)]) return false;
  const int s = indexOf(start);
  // A wall start has no region to compare, and one off the map has no index, so the search itself
  // must decide.
  if (s < 0 || _blocked[static_cast<std::size_t>(s)]) return true;
  return _region[static_cast<std::size_t>(s)] == _region[static_cast<std::size_t>(g)];
}

int Graph::indexOf(const Node& n) const {
  // Bounds are tested before the cast, which truncates toward zero: -0.5 would otherwise become
  // column 0.
  if (n.x < 0 || n.y < 0 || n.x >= static_cast<float>(_width) || n.y >= static_cast<float>(_height)) return -1;
  return static_cast<int>(n.y) * _width + static_cast<int>(n.x);
}

void Graph::getConnections(const Node& n, std::vector<Connection>& out) const {
  out.clear();
  // Keep this order the same as in init's table: the search may use either, and its choice among
  // equally short paths depends on it.
  const Node candidates[4] = {{n.x + 1, n.y}, {n.x, n.y + 1}, {n.x - 1, n.y}, {n.x, n.y - 1}};
  for (const Node& to : candidates) {
    const int i = indexOf(to);
    if (i < 0 || _blocked[static_cast<std::size_t>(i)]) continue;
    out.push_back(Connection{n, to, _extraCost[static_cast<std::size_t>(i)]});
  }
}

std::vector<Graph::Connection> Graph::getConnections(Node& n) const {
  std::vector<Connection> out;
  getConnections(n, out);
  return out;
}
