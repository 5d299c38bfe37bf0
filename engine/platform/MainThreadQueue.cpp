/*
 * Collects tasks under a mutex and runs them in batches on the thread that drains.
 */
#include "engine/platform/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
  // Calling an empty std::function throws, so it is dropped here rather than failing later in
  // drain.
  if (!task) return;
  std::lock_guard<std::mutex> lock(_mutex);
  _tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Swapping keeps the lock short and leaves _tasks empty for new posts.
    batch.swap(_tasks);
  }
  // Run outside the lock: a task may post more work.
  for (auto& task : batch) task();
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _tasks.size();
}

void MainThreadQueue::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _tasks.clear();
}

}  // namespace engine
