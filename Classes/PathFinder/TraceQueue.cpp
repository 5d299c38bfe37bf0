#include "PathFinder/TraceQueue.h"

#include "engine/platform/Log.h"

TraceQueue::TraceQueue(const Graph& graph, Storage& storage)
    : _graph(graph), _records(storage.records), _slotOf(storage.slotOf) {
  // Forget the previous search: only the slots its records used need clearing.
  const std::size_t keys = static_cast<std::size_t>(graph.width() * graph.height()) + 1;
  if (_slotOf.size() != keys) {
    _slotOf.assign(keys, -1);
  } else {
    for (const NodeTrace& r : _records) {
      const int key = keyOf(r.node);
      if (key >= 0) _slotOf[static_cast<std::size_t>(key)] = -1;
    }
  }
  _records.clear();
}

int TraceQueue::keyOf(const Graph::Node& node) const {
  if (node == Graph::Node::INVALID) return -1;
  const int i = _graph.indexOf(node);
  // Only the start can lie off the map (neighbours are filtered); it gets the extra slot.
  return i >= 0 ? i : _graph.width() * _graph.height();
}

void TraceQueue::place(std::size_t slot, const NodeTrace& record) {
  _records[slot] = record;
  const int key = keyOf(record.node);
  if (key >= 0) _slotOf[static_cast<std::size_t>(key)] = static_cast<int>(slot);
}

void TraceQueue::swapSlots(std::size_t a, std::size_t b) {
  const NodeTrace ra = _records[a];
  place(a, _records[b]);
  place(b, ra);
}

void TraceQueue::push(const NodeTrace& record) {
  _records.push_back(record);
  std::size_t slot = _records.size() - 1;
  place(slot, record);
  while (slot > 0) {
    const std::size_t parent = (slot - 1) / 2;
    if (!(_records[parent].estimatedTotal > _records[slot].estimatedTotal)) break;
    swapSlots(parent, slot);
    slot = parent;
  }
}

void TraceQueue::pop() {
  if (_records.empty()) return;
  if (_records.size() >= 2) swapSlots(0, _records.size() - 1);
  const int key = keyOf(_records.back().node);
  if (key >= 0 && _slotOf[static_cast<std::size_t>(key)] == static_cast<int>(_records.size() - 1)) {
    _slotOf[static_cast<std::size_t>(key)] = -1;
  }
  _records.pop_back();
  std::size_t slot = 0;
  const std::size_t n = _records.size();
  while (true) {
    const std::size_t left = 2 * slot + 1;
    if (left >= n) break;
    std::size_t child = left;
    const std::size_t right = left + 1;
    if (right < n && _records[right].estimatedTotal < _records[left].estimatedTotal) child = right;
    if (!(_records[child].estimatedTotal <= _records[slot].estimatedTotal)) break;
    swapSlots(slot, child);
    slot = child;
  }
}

bool TraceQueue::contains(const Graph::Node& node) const {
  const int key = keyOf(node);
  return key >= 0 && _slotOf[static_cast<std::size_t>(key)] >= 0;
}

NodeTrace TraceQueue::find(const Graph::Node& node) const {
  const int key = keyOf(node);
  if (key < 0 || _slotOf[static_cast<std::size_t>(key)] < 0) return NodeTrace{};
  return _records[static_cast<std::size_t>(_slotOf[static_cast<std::size_t>(key)])];
}

void TraceQueue::remove(const Graph::Node& node) {
  const int key = keyOf(node);
  if (key < 0 || _slotOf[static_cast<std::size_t>(key)] < 0) {
    engine::logTagged(engine::LogPriority::Error, "assert", "%s function:%s line:%d", "Classes/PathFinder",
                      "remove", 108);
    return;
  }
  int& slot = _slotOf[static_cast<std::size_t>(key)];
  _records[static_cast<std::size_t>(slot)].node = Graph::Node::INVALID;
  slot = -1;
}
