#pragma once
#include <functional>
#include <vector>

#include "PathFinder/Graph.h"
#include "PathFinder/TraceQueue.h"

// A* over a walk graph, exact about its order of expansion, its tie-breaks and its integer truncation,
// so it always chooses the same path among equally short ones: neighbours right, down, left, up; the
// heap rules of TraceQueue; a found record never replaced by an equal cost; the current record left in
// the open list while its neighbours are pushed. One PathFinder serves one search.
class PathFinder {
 public:
  using NodeTrace = ::NodeTrace;

  // Orders records so that a is placed below b when a's estimate is greater.
  struct Compare {
    bool operator()(const NodeTrace& a, const NodeTrace& b) const { return a.estimatedTotal > b.estimatedTotal; }
  };

  // trunc(|goal.x - n.x| + |goal.y - n.y|).
  struct ManhattanDistance {
    Graph::Node goal;
    int operator()(Graph::Node& n) const;
  };

  PathFinder() = default;

  // 0 when a path was found, after calling onStep once per step from start to goal; -1 when the goal
  // cannot be reached (walled in, a wall, off the map), onStep never called. Start equal to goal: 0,
  // no step.
  int find(Graph* graph, Graph::Node start, Graph::Node goal, std::function<int(Graph::Node&)> heuristic,
           std::function<void(Graph::Connection&)> onStep);
  int find(Graph* graph, Graph::Node start, Graph::Node goal, std::function<void(Graph::Connection&)> onStep);

 private:
  template <class Heuristic>
  int search(Graph* graph, Graph::Node start, Graph::Node goal, const Heuristic& heuristic,
             const std::function<void(Graph::Connection&)>& onStep);

  // Buffers kept between searches on the main thread, so a search allocates nothing once warm.
  struct Workspace {
    TraceQueue::Storage open;
    TraceQueue::Storage closed;
    std::vector<Graph::Connection> neighbours;
    std::vector<Graph::Connection> path;
  };
  static Workspace& workspace();
};
