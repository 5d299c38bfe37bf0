#pragma once
#include <vector>

#include "PathFinder/Graph.h"

// One search record.
struct NodeTrace {
  Graph::Node node;
  Graph::Connection connection;  // how the search reached the tile; NONE for the start
  int costSoFar = 0;             // truncated cost of the best known path from the start
  int estimatedTotal = 0;        // truncated costSoFar plus the remaining estimate
};

// A search list: a binary min-heap of records by estimatedTotal in an array. Removal marks a record's
// node INVALID and leaves it in place. Lookups by node answer as a scan of the array from its first slot
// would; each list holds at most one live record per tile, so an index from tile to slot, kept up to
// date through every swap, finds that record without scanning.
class TraceQueue {
 public:
  // Storage reused from search to search; owned by the caller.
  struct Storage {
    std::vector<NodeTrace> records;
    std::vector<int> slotOf;  // per tile (plus one slot for an off-map start): heap slot or -1
  };

  TraceQueue(const Graph& graph, Storage& storage);

  bool empty() const { return _records.empty(); }
  std::size_t size() const { return _records.size(); }
  // Appends, then climbs while the parent's estimate is strictly greater: among equal estimates the
  // record pushed first stays nearer the top.
  void push(const NodeTrace& record);
  const NodeTrace& top() const { return _records.front(); }
  // Swaps first and last, drops the last, and sinks the new first record: toward the right child only
  // when it is strictly smaller than the left, while the child is <= the sinking record.
  void pop();
  bool contains(const Graph::Node& node) const;
  // A copy of the record for node; a record with an INVALID node when there is none.
  NodeTrace find(const Graph::Node& node) const;
  // Marks the record for node INVALID; logs the assertion line when there is none.
  void remove(const Graph::Node& node);
  const std::vector<NodeTrace>& records() const { return _records; }

 private:
  int keyOf(const Graph::Node& node) const;
  void place(std::size_t slot, const NodeTrace& record);
  void swapSlots(std::size_t a, std::size_t b);

  const Graph& _graph;
  std::vector<NodeTrace>& _records;
  std::vector<int>& _slotOf;
};
