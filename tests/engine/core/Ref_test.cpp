/*
 * Follows a reference-counted object from creation through autorelease to deletion, using a probe
 * that counts its destructions.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Create.h"

namespace {

struct Probe : engine::Ref {
  int untouched;         // no initialiser: must start at zero
  int* pointer;          // likewise null
  static inline int destroyed = 0;
  bool init(bool ok) { return ok; }
  ~Probe() override { ++destroyed; }
};

}  // namespace

TEST(Ref, CreateZeroFillsInitsAndAutoreleases) {
  // The counter is static and shared by both tests, so each starts by clearing it.
  Probe::destroyed = 0;
  Probe* p = engine::create<Probe>(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->untouched, 0);
  EXPECT_EQ(p->pointer, nullptr);
  EXPECT_TRUE(engine::AutoreleasePool::current().contains(p));
  // The count is now 2, the pool's and this one; draining drops the pool's and leaves 1.
  p->retain();
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(Probe::destroyed, 0);
  EXPECT_EQ(p->getReferenceCount(), 1u);
  p->release();
  EXPECT_EQ(Probe::destroyed, 1);
}

TEST(Ref, FailedInitGivesNullAndDeletes) {
  Probe::destroyed = 0;
  EXPECT_EQ(engine::create<Probe>(false), nullptr);
  EXPECT_EQ(Probe::destroyed, 1);
}
