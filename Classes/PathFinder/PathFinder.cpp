#include "PathFinder/PathFinder.h"

#include <cmath>
#include <cstdlib>

int PathFinder::ManhattanDistance::operator()(Graph::Node& n) const {
  return static_cast<int>(std::fabs(goal.x - n.x) + std::fabs(goal.y - n.y));
}

PathFinder::Workspace& PathFinder::workspace() {
  static Workspace space;
  return space;
}

int PathFinder::find(Graph* graph, Graph::Node start, Graph::Node goal,
                     std::function<void(Graph::Connection&)> onStep) {
  // Called directly rather than through a std::function: it runs once for every tile reached.
  return search(graph, start, goal, ManhattanDistance{goal}, onStep);
}

int PathFinder::find(Graph* graph, Graph::Node start, Graph::Node goal, std::function<int(Graph::Node&)> heuristic,
                     std::function<void(Graph::Connection&)> onStep) {
  return search(graph, start, goal, heuristic, onStep);
}

template <class Heuristic>
int PathFinder::search(Graph* graph, Graph::Node start, Graph::Node goal, const Heuristic& heuristic,
                       const std::function<void(Graph::Connection&)>& onStep) {
  // A goal walled off from the start would be found unreachable only after every reachable tile.
  if (start != goal && !graph->mayConnect(start, goal)) return -1;
  // A search started from inside onStep gets buffers of its own.
  static int depth = 0;
  Workspace nested;
  Workspace& space = depth == 0 ? workspace() : nested;
  struct DepthGuard {
    int& d;
    explicit DepthGuard(int& v) : d(v) { ++d; }
    ~DepthGuard() { --d; }
  } guard(depth);

  TraceQueue open(*graph, space.open);
  TraceQueue closed(*graph, space.closed);

  open.push(NodeTrace{start, Graph::Connection::NONE, 0, heuristic(start)});
  NodeTrace current{Graph::Node::INVALID, Graph::Connection::NONE, -1, -1};
  // From whole-number coordinates every node reached is a whole tile, whose steps the graph has
  // ready by index; only a start off the map (or between tiles) asks for its steps by node.
  const bool wholeTiles = start.x == std::floor(start.x) && start.y == std::floor(start.y);
  const int tiles = graph->tileCount();

  auto relax = [&](const Graph::Connection& c, int key) {
    const float dx = c.from.x - c.to.x, dy = c.from.y - c.to.y;
    const float newCost = c.cost + std::sqrt(dx * dx + dy * dy) + static_cast<float>(current.costSoFar);
    NodeTrace r;
    int h;
    if (closed.containsKey(key)) {
      const NodeTrace& known = closed.findKey(key);
      if (static_cast<float>(known.costSoFar) <= newCost) return;
      r = known;
      closed.removeKey(key);
      h = r.estimatedTotal - r.costSoFar;
    } else if (open.containsKey(key)) {
      const NodeTrace& known = open.findKey(key);
      if (static_cast<float>(known.costSoFar) <= newCost) return;
      r = known;
      open.removeKey(key);
      h = r.estimatedTotal - r.costSoFar;
    } else {
      r.node = c.to;
      h = heuristic(r.node);
    }
    r.costSoFar = static_cast<int>(newCost);
    r.connection = c;
    r.estimatedTotal = static_cast<int>(newCost + static_cast<float>(h));
    open.push(r, key);
  };

  while (!open.empty()) {
    while (!open.empty() && open.top().node == Graph::Node::INVALID) open.pop();
    if (open.empty()) break;
    current = open.top();
    const int currentKey = open.topKey();
    if (current.node == goal) break;

    if (wholeTiles && currentKey >= 0 && currentKey < tiles) {
      for (const int next : graph->nextTiles(currentKey)) {
        if (next >= 0) relax(Graph::Connection{current.node, graph->nodeAt(next), graph->extraCostAt(next)}, next);
      }
    } else {
      graph->getConnections(current.node, space.neighbours);
      for (const Graph::Connection& c : space.neighbours) relax(c, open.keyOf(c.to));  // both lists key tiles alike
    }
    open.removeKey(currentKey);
    closed.keep(current, currentKey);
  }

  if (current.node != goal) return -1;

  std::vector<Graph::Connection>& path = space.path;
  path.clear();
  while (current.node != start) {
    path.push_back(current.connection);
    const NodeTrace parent = closed.find(current.connection.from);
    // With unit steps and the Manhattan estimate a parent is always closed; stop rather than loop.
    if (parent.node == Graph::Node::INVALID) return -1;
    current = parent;
  }
  // The path was collected goal first; report it start first.
  for (auto step = path.rbegin(); step != path.rend(); ++step) onStep(*step);
  return 0;
}
