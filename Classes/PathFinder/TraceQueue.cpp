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

NodeTrace TraceQueue::find(const Graph::Node& node) const {
  const int key = keyOf(node);
  return containsKey(key) ? findKey(key) : NodeTrace{};
}

void TraceQueue::reportAbsentRemoval() {
  engine::logTagged(engine::LogPriority::Error, "assert", "%s function:%s line:%d", "Classes/PathFinder", "remove", 108);
}
