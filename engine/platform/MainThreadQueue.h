#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed to the main loop from other threads (callbacks from the Java side, loaders): `post` is
// safe from any thread; the director `drain`s at the start of each frame, so posted work never races
// the store, the scene graph or the director.
class MainThreadQueue {
 public:
  static MainThreadQueue& instance();

  void post(std::function<void()> task);
  // Runs, in posting order, the tasks posted before the call; tasks they post wait for the next
  // drain. Returns how many ran. Main thread only.
  std::size_t drain();
  std::size_t pending() const;
  // Drops every task not yet run (tests).
  void clear();

 private:
  MainThreadQueue() = default;
  mutable std::mutex _mutex;
  std::deque<std::function<void()>> _tasks;
};

}  // namespace engine
