#pragma once
#include <array>
#include <memory>
#include <vector>

#include "PathFinder/TileQueries.h"

// The walkable graph of one walker's tile map: four-neighbour steps between tiles that are on the map
// and not walls. Tile properties do not change during a level, so walls are read once when the graph
// is made.
class Graph {
 public:
  struct Node {
    float x = -1;  // column from the left edge, a whole number
    float y = -1;  // row from the top edge, a whole number
    bool operator==(const Node& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Node& o) const { return !(*this == o); }
    static const Node INVALID;
  };

  struct Connection {
    Node from;
    Node to;
    float cost = 0;  // extra cost of the step beyond its length
    static const Connection NONE;
  };

  static std::shared_ptr<Graph> createWithScene(TileQueries* character);
  // Reads the character's map; createWithScene calls it.
  bool init(TileQueries* character);

  // The steps out of n in the fixed neighbour order right, down, left, up; off-map and wall tiles are
  // left out.
  std::vector<Connection> getConnections(Node& n) const;
  // The same into a caller's buffer (cleared first), so a search allocates nothing per expansion.
  void getConnections(const Node& n, std::vector<Connection>& out) const;

  int width() const { return _width; }
  int height() const { return _height; }
  // Index of an on-map tile in row-major order, or -1 off the map.
  int indexOf(const Node& n) const;
  // False when no path can lead from start to goal: the goal is off the map or a wall, or both lie on
  // walkable tiles walled off from each other. True otherwise (a start off the map or on a wall may
  // step anywhere next to it).
  bool mayConnect(const Node& start, const Node& goal) const;

  // The same steps by tile index, for a search over whole tiles: the neighbours of on-map tile `index`
  // right, down, left, up, -1 where that step is off the map or onto a wall.
  const std::array<int, 4>& nextTiles(int index) const { return _next[static_cast<std::size_t>(index)]; }
  const Node& nodeAt(int index) const { return _nodes[static_cast<std::size_t>(index)]; }
  float extraCostAt(int index) const { return _extraCost[static_cast<std::size_t>(index)]; }
  int tileCount() const { return _width * _height; }

 private:
  void labelRegions();

  TileQueries* _character = nullptr;
  int _width = 0;
  int _height = 0;
  std::vector<unsigned char> _blocked;  // per tile: 1 for a wall
  std::vector<float> _extraCost;        // per tile: the cost hook's answer for stepping onto it
  std::vector<int> _region;             // per tile: its walled-off region's number, -1 for a wall
  std::vector<std::array<int, 4>> _next;  // per tile: nextTiles
  std::vector<Node> _nodes;               // per tile: its node
};
