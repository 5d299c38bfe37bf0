#include "PathFinder/TraceQueue.h"

#include "engine/platform/Log.h"

TraceQueue::TraceQueue(const Graph& graph, Storage& storage) : _graph(graph), _s(storage) {
  // Forget the previous search: only the keys its records used need clearing.
  const std::size_t keyCount = static_cast<std::size_t>(graph.width() * graph.height()) + 1;
  if (_s.liveRecordOf.size() != keyCount) {
    _s.liveRecordOf.assign(keyCount, -1);
  } else {
    for (int key : _s.recordKeys)
      if (key >= 0) _s.liveRecordOf[static_cast<std::size_t>(key)] = -1;
  }
  _s.records.clear();
  _s.recordKeys.clear();
  _s.heap.clear();
}

int TraceQueue::keyOf(const Graph::Node& node) const {
  if (node == Graph::Node::INVALID) return -1;
  const int i = _graph.indexOf(node);
  // Only the start can lie off the map (neighbours are filtered); it gets the extra key.
  return i >= 0 ? i : _graph.width() * _graph.height();
}

void TraceQueue::push(const NodeTrace& record) { push(record, keyOf(record.node)); }

void TraceQueue::push(const NodeTrace& record, int key) {
  const int index = static_cast<int>(_s.records.size());
  _s.records.push_back(record);
  _s.recordKeys.push_back(key);
  if (key >= 0) _s.liveRecordOf[static_cast<std::size_t>(key)] = index;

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

void TraceQueue::pop() {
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

NodeTrace TraceQueue::find(const Graph::Node& node) const {
  const int key = keyOf(node);
  return containsKey(key) ? findKey(key) : NodeTrace{};
}

void TraceQueue::removeKey(int key) {
  if (!containsKey(key)) {
    engine::logTagged(engine::LogPriority::Error, "assert", "%s function:%s line:%d", "Classes/PathFinder",
                      "remove", 108);
    return;
  }
  int& record = _s.liveRecordOf[static_cast<std::size_t>(key)];
  _s.records[static_cast<std::size_t>(record)].node = Graph::Node::INVALID;
  _s.recordKeys[static_cast<std::size_t>(record)] = -1;
  record = -1;
}
