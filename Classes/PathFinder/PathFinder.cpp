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
  return find(graph, start, goal, ManhattanDistance{goal}, std::move(onStep));
}

int PathFinder::find(Graph* graph, Graph::Node start, Graph::Node goal, std::function<int(Graph::Node&)> heuristic,
                     std::function<void(Graph::Connection&)> onStep) {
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

  while (!open.empty()) {
    while (!open.empty() && open.top().node == Graph::Node::INVALID) open.pop();
    if (open.empty()) break;
    current = open.top();
    if (current.node == goal) break;

    graph->getConnections(current.node, space.neighbours);
    for (Graph::Connection& c : space.neighbours) {
      const float dx = c.from.x - c.to.x, dy = c.from.y - c.to.y;
      const float newCost = c.cost + std::sqrt(dx * dx + dy * dy) + static_cast<float>(current.costSoFar);
      const int key = open.keyOf(c.to);  // both lists key tiles alike
      NodeTrace r;
      int h;
      if (closed.containsKey(key)) {
        r = closed.findKey(key);
        if (static_cast<float>(r.costSoFar) <= newCost) continue;
        closed.removeKey(key);
        h = r.estimatedTotal - r.costSoFar;
      } else if (open.containsKey(key)) {
        r = open.findKey(key);
        if (static_cast<float>(r.costSoFar) <= newCost) continue;
        open.removeKey(key);
        h = r.estimatedTotal - r.costSoFar;
      } else {
        r.node = c.to;
        h = heuristic(c.to);
      }
      r.costSoFar = static_cast<int>(newCost);
      r.connection = c;
      r.estimatedTotal = static_cast<int>(newCost + static_cast<float>(h));
      open.push(r, key);
    }
    open.remove(current.node);
    closed.push(current);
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
