/*
 * Checks that work posted from any thread waits in the queue until drain runs it on the calling
 * thread, in posting order. One drain runs what was queued when it began and returns how many
 * tasks ran. The last test goes through the Director, whose step drains the queue for the game.
 */
#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/director/Director.h"

using engine::MainThreadQueue;

namespace {

class MainThreadQueueTest : public ::testing::Test {
 protected:
  // The queue is shared by the whole process. Clearing it on both sides drops tasks left by
  // others, and keeps tasks that refer to a test's local variables from outliving that test.
  void SetUp() override { queue.clear(); }
  void TearDown() override { queue.clear(); }
  MainThreadQueue& queue = MainThreadQueue::instance();
};

}  // namespace

TEST_F(MainThreadQueueTest, RunsInPostingOrderAndDefersWorkPostedWhileDraining) {
  std::vector<int> ran;
  queue.post([&] { ran.push_back(1); });
  queue.post([&] {
    ran.push_back(2);
    // Posted while the first drain is running, so that drain still returns 3 and this task is left
    // for the second, which returns 1.
    queue.post([&] { ran.push_back(4); });
  });
  queue.post([&] { ran.push_back(3); });
  queue.post({});
  EXPECT_EQ(queue.pending(), 3u) << "an empty task is dropped";
  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "a task posted by a task waits for the next frame";
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.drain(), 0u);
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsAllRunOnTheDrainingThread) {
  constexpr int kThreads = 8;
  constexpr int kPostsEach = 500;
  int total = 0;  // touched only by the draining thread
  // Starts at -1 so that each thread's first post, number 0, counts as in order.
  std::vector<int> lastSeen(kThreads, -1);
  bool inOrder = true;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run; the others are
    // references to locals that outlive the join below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        queue.post([&, t, i] {
          ++total;
          if (i <= lastSeen[t]) inOrder = false;
          lastSeen[t] = i;
        });
      }
    });
  }
  // Draining starts while the threads are still posting, so the two overlap. total needs no lock,
  // as the tasks that change it run on this same thread.
  while (total < kThreads * kPostsEach) {
    queue.drain();
    std::this_thread::yield();
  }
  for (auto& thread : threads) thread.join();
  // Runs anything still queued, so a task queued twice would push total above 4000.
  queue.drain();
  EXPECT_EQ(total, kThreads * kPostsEach);
  EXPECT_TRUE(inOrder) << "each thread's posts run in the order it made them";
}

TEST_F(MainThreadQueueTest, TheDirectorDrainsAtTheStartOfEachFrameEvenWhenPaused) {
  engine::Director* director = engine::Director::getInstance();
  director->reset();
  director->pause();
  // As a host's resume callback would: posted from another thread, applied by the next frame.
  std::thread host([&] { queue.post([director] { director->resume(); }); });
  // After the join the post has surely been made, so the director is still paused because the task
  // waits and not because the thread was slow.
  host.join();
  EXPECT_TRUE(director->isPaused()) << "nothing runs before the frame";
  director->step(1.0f / 60.0f);
  EXPECT_FALSE(director->isPaused());
  EXPECT_EQ(director->getDeltaTime(), 0.0f) << "the frame the resume lands in has dt 0";
  EXPECT_EQ(queue.pending(), 0u);
  director->reset();
}
