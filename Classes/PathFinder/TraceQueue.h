#pragma once
#include <utility>
#include <vector>

#include "PathFinder/Graph.h"

// One search record.
struct NodeTrace {
  Graph::Node node;
  Graph::Connection connection;  // how the search reached the tile; NONE for the start
  int costSoFar = 0;             // truncated cost of the best known path from the start
  int estimatedTotal = 0;        // truncated costSoFar plus the remaining estimate
};

// A search list: a binary min-heap of records by estimatedTotal. Removal marks a record's node INVALID
// and leaves it where it is in the heap. Lookups by node answer as a scan of the heap array would: a
// list holds at most one live record per tile, so an index from tile to record finds it without
// scanning. The heap orders small (estimate, record) entries, so sifting moves no whole records.
class TraceQueue {
 public:
  // Storage reused from search to search; owned by the caller.
  struct Storage {
    struct HeapEntry {
      int estimatedTotal;
      int record;
    };
    std::vector<NodeTrace> records;  // every record pushed in this search, in push order
    std::vector<int> recordKeys;     // per record: its tile key, or -1 once removed
    std::vector<HeapEntry> heap;
    std::vector<int> liveRecordOf;  // per tile key: the live record, or -1
  };

  TraceQueue(const Graph& graph, Storage& storage);

  bool empty() const { return _s.heap.empty(); }
  std::size_t size() const { return _s.heap.size(); }
  // Appends, then climbs while the parent's estimate is strictly greater: among equal estimates the
  // record pushed first stays nearer the top.
  void push(const NodeTrace& record);
  const NodeTrace& top() const { return _s.records[static_cast<std::size_t>(_s.heap.front().record)]; }
  // The tile key of the top record (-1 once it was removed).
  int topKey() const { return _s.recordKeys[static_cast<std::size_t>(_s.heap.front().record)]; }
  // Swaps first and last, drops the last, and sinks the new first entry: toward the right child only
  // when it is strictly smaller than the left, while the child is <= the sinking entry.
  void pop();
  bool contains(const Graph::Node& node) const { return containsKey(keyOf(node)); }
  // A copy of the live record for node; a record with an INVALID node when there is none.
  NodeTrace find(const Graph::Node& node) const;
  // Marks the record for node INVALID; logs the assertion line when there is none.
  void remove(const Graph::Node& node) { removeKey(keyOf(node)); }

  // The same lookups by tile key, for a caller that asks several of them about one node.
  int keyOf(const Graph::Node& node) const;
  bool containsKey(int key) const { return key >= 0 && _s.liveRecordOf[static_cast<std::size_t>(key)] >= 0; }
  // Only for a key that containsKey accepts.
  const NodeTrace& findKey(int key) const {
    return _s.records[static_cast<std::size_t>(_s.liveRecordOf[static_cast<std::size_t>(key)])];
  }
  void removeKey(int key);
  void push(const NodeTrace& record, int key);
  // Adds a record for lookups alone, outside the heap: for a list that is never popped (the closed
  // list), whose heap order nothing reads.
  void keep(const NodeTrace& record, int key);

 private:
  static void reportAbsentRemoval();

  const Graph& _graph;
  Storage& _s;
};

// Inline: the search calls these for every tile it reaches.

inline void TraceQueue::keep(const NodeTrace& record, int key) {
  const int index = static_cast<int>(_s.records.size());
  _s.records.push_back(record);
  _s.recordKeys.push_back(key);
  if (key >= 0) _s.liveRecordOf[static_cast<std::size_t>(key)] = index;
}

inline void TraceQueue::push(const NodeTrace& record, int key) {
  const int index = static_cast<int>(_s.records.size());
  keep(record, key);
  auto& heap = _s.heap;
  heap.push_back({record.estimatedTotal, index});
  std::size_t slot = heap.size() - 1;
  while (slot > 0) {
    const std::size_t parent = (slot - 1) / 2;
    if (!(heap[parent].estimatedTotal > heap[slot].estimatedTotal)) break;
    std::swap(heap[parent], heap[slot]);
    slot = parent;
  }
}

inline void TraceQueue::pop() {
  auto& heap = _s.heap;
  if (heap.empty()) return;
  if (heap.size() >= 2) std::swap(heap.front(), heap.back());
  const int popped = heap.back().record;
  heap.pop_back();
  const int key = _s.recordKeys[static_cast<std::size_t>(popped)];
  if (key >= 0) {
    _s.liveRecordOf[static_cast<std::size_t>(key)] = -1;
    _s.recordKeys[static_cast<std::size_t>(popped)] = -1;
  }
  std::size_t slot = 0;
  const std::size_t n = heap.size();
  while (true) {
    const std::size_t left = 2 * slot + 1;
    if (left >= n) break;
    std::size_t child = left;
    const std::size_t right = left + 1;
    if (right < n && heap[right].estimatedTotal < heap[left].estimatedTotal) child = right;
    if (!(heap[child].estimatedTotal <= heap[slot].estimatedTotal)) break;
    std::swap(heap[slot], heap[child]);
    slot = child;
  }
}

inline void TraceQueue::removeKey(int key) {
  if (!containsKey(key)) {
    reportAbsentRemoval();
    return;
  }
  int& record = _s.liveRecordOf[static_cast<std::size_t>(key)];
  _s.records[static_cast<std::size_t>(record)].node = Graph::Node::INVALID;
  _s.recordKeys[static_cast<std::size_t>(record)] = -1;
  record = -1;
}
