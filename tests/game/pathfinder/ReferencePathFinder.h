/*
 * Runs an A* search over a Graph with two queues, open for tiles still to expand and closed for
 * expanded ones. Each queue is a binary heap ordered by estimated total cost. Removal only blanks
 * a record, so the search pops blanks off the open queue before it reads the top. Once the goal
 * reaches the top, the path is rebuilt backwards through the connections kept in closed.
 */
#pragma once
// The search written the straightforward way, every lookup a linear scan of the heap array from its
// first slot. The indexed PathFinder must choose exactly the same steps.
#include <cmath>
#include <vector>

#include "PathFinder/Graph.h"

namespace reference {

struct Trace {
  Graph::Node node;
  Graph::Connection connection;
  int costSoFar = 0;
  int estimatedTotal = 0;
};

class Queue {
 public:
  bool empty() const { return a.empty(); }
  void push(const Trace& r) {
    a.push_back(r);
    std::size_t i = a.size() - 1;
    while (i > 0) {
      std::size_t p = (i - 1) / 2;
      // Equal estimates don't swap, so the earlier record stays above.
      if (!(a[p].estimatedTotal > a[i].estimatedTotal)) break;
      std::swap(a[p], a[i]);
      i = p;
    }
  }
  const Trace& top() const { return a.front(); }
  void pop() {
    if (a.size() >= 2) std::swap(a.front(), a.back());
    a.pop_back();
    std::size_t i = 0;
    while (true) {
      std::size_t l = 2 * i + 1;
      if (l >= a.size()) break;
      std::size_t c = l;
      if (l + 1 < a.size() && a[l + 1].estimatedTotal < a[l].estimatedTotal) c = l + 1;
      // Equal estimates do swap here. With A5 and B5 pushed before C3, the array is C3, B5, A5;
      // popping C3 moves A5 to the front, and it sinks below B5. A strict comparison would change
      // which equal route wins.
      if (!(a[c].estimatedTotal <= a[i].estimatedTotal)) break;
      std::swap(a[i], a[c]);
      i = c;
    }
  }
  bool contains(const Graph::Node& n) const {
    for (const Trace& r : a) if (r.node == n) return true;
    return false;
  }
  Trace find(const Graph::Node& n) const {
    for (const Trace& r : a) if (r.node == n) return r;
    return Trace{};
  }
  void remove(const Graph::Node& n) {
    // The estimate stays, so the heap order still holds around the blank slot.
    for (Trace& r : a) if (r.node == n) { r.node = Graph::Node::INVALID; return; }
  }

 private:
  std::vector<Trace> a;
};

inline int find(Graph& graph, Graph::Node start, Graph::Node goal, std::vector<Graph::Connection>& out) {
  auto h = [&](const Graph::Node& n) { return static_cast<int>(std::fabs(goal.x - n.x) + std::fabs(goal.y - n.y)); };
  Queue open, closed;
  open.push(Trace{start, Graph::Connection::NONE, 0, h(start)});
  Trace current{Graph::Node::INVALID, Graph::Connection::NONE, -1, -1};
  while (!open.empty()) {
    while (!open.empty() && open.top().node == Graph::Node::INVALID) open.pop();
    if (open.empty()) break;
    current = open.top();
    // Leaves before the goal is moved to closed; the walk back starts from current.
    if (current.node == goal) break;
    for (Graph::Connection& c : graph.getConnections(current.node)) {
      float dx = c.from.x - c.to.x, dy = c.from.y - c.to.y;
      float newCost = c.cost + std::sqrt(dx * dx + dy * dy) + static_cast<float>(current.costSoFar);
      Trace r;
      int hh;
      if (closed.contains(c.to)) {
        r = closed.find(c.to);
        // A route of equal cost doesn't replace the one found first.
        if (static_cast<float>(r.costSoFar) <= newCost) continue;
        closed.remove(c.to);
        // Recovers the heuristic stored in the record: the total minus the cost so far.
        hh = r.estimatedTotal - r.costSoFar;
      } else if (open.contains(c.to)) {
        r = open.find(c.to);
        if (static_cast<float>(r.costSoFar) <= newCost) continue;
        open.remove(c.to);
        hh = r.estimatedTotal - r.costSoFar;
      } else {
        r.node = c.to;
        hh = h(c.to);
      }
      r.costSoFar = static_cast<int>(newCost);
      r.connection = c;
      r.estimatedTotal = static_cast<int>(newCost + static_cast<float>(hh));
      open.push(r);
    }
    // Removed by node and not by pop, because a neighbour just pushed may have taken the top.
    open.remove(current.node);
    closed.push(current);
  }
  if (current.node != goal) return -1;
  std::vector<Graph::Connection> path;
  // Doesn't run when start equals goal, which leaves an empty path and a result of 0.
  while (current.node != start) {
    path.insert(path.begin(), current.connection);
    current = closed.find(current.connection.from);
  }
  out = path;
  return 0;
}

}  // namespace reference
