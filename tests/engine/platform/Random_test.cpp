/*
 * Checks the shared random source, where a seed fixes the sequence and queued values can be put in
 * front of it, and then the free functions uniformInt and shuffle. The latter run on engines of
 * their own, so they do not depend on the shared state. Tests of the shared source seed it first,
 * which also drops leftover queued values.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using engine::Random;

TEST(Random, SameSeedRepeatsAndDifferentSeedsDiffer) {
  Random& random = Random::instance();
  auto draws = [&](std::uint64_t seed) {
    random.seed(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < 8; ++i) out.push_back(random.next32());
    // The device seed is part of the comparison, so it too must follow from the seed given here.
    out.push_back(random.randomDeviceSeed());
    return out;
  };
  EXPECT_EQ(draws(42), draws(42));
  EXPECT_NE(draws(42), draws(43));
  EXPECT_NE(draws(0), draws(1));
}

TEST(Random, QueuedDrawsComeFirstThenTheGenerator) {
  Random& random = Random::instance();
  random.seed(7);
  const std::uint32_t first = random.next32();
  const std::uint32_t second = random.next32();

  // Seeding again with 7 puts the generator back before first, so the two values noted above must
  // return once the queue is empty.
  random.seed(7);
  random.queueDraws({5, 4});
  // A second call adds to the end of the queue and does not replace it: the order is 5, 4, 3.
  random.queueDraws({3});
  EXPECT_EQ(random.queuedLeft(), 3u);
  EXPECT_EQ(random.next32(), 5u);
  EXPECT_EQ(random.randomDeviceSeed(), 4u) << "the device seed takes from the same queue";
  EXPECT_EQ(random.next32(), 3u);
  EXPECT_EQ(random.queuedLeft(), 0u);
  EXPECT_EQ(random.next32(), first) << "queued draws do not advance the generator";
  EXPECT_EQ(random.next32(), second);

  random.queueDraws({9});
  random.seed(7);
  EXPECT_EQ(random.next32(), first) << "seeding drops draws still queued";
}

TEST(Random, LowBitsAreBalanced) {
  // The game reads single bits (r & 1, r & 3) as choices; a weak low bit would bias them.
  Random& random = Random::instance();
  random.seed(123);
  int ones = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ones += random.next32() & 1u;
  // The allowed range is 9600 to 10400. For fair bits the standard deviation is about 71, so 400
  // is more than five of them, and the fixed seed makes each run the same.
  EXPECT_NEAR(ones, kDraws / 2, kDraws / 50);
}

TEST(Random, UniformIntAndShuffleRepeatOnMt19937) {
  // MT19937 output is fixed by the standard, so these figures hold on every compiler; they were
  // worked out apart from this code, from the rejection and forward Fisher-Yates rules.
  engine::Mt19937 engine(5489u);
  std::vector<std::uint32_t> picks;
  // The draws share one engine, so a rejected value uses up output and shifts each later pick; a
  // change to the rejection rule can therefore alter the whole list.
  for (int i = 0; i < 6; ++i) picks.push_back(engine::uniformInt(engine, 1, 6));
  EXPECT_EQ(picks, (std::vector<std::uint32_t>{3, 1, 3, 6, 5, 2}));

  engine::Mt19937 shuffler(2024u);
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
  engine::shuffle(items, shuffler);
  EXPECT_EQ(items, (std::vector<int>{0, 1, 6, 3, 7, 4, 2, 5}));
}

TEST(Random, UniformIntStaysInRangeAndHandlesEdges) {
  engine::Mt19937 engine(1u);
  struct Case {
    const char* name;
    std::uint32_t lo, hi;
  };
  // Both bounds are inclusive. The full range holds 2^32 values, so hi - lo + 1 wraps to 0 in 32
  // bits, and a reversed range would wrap as well; both need handling of their own.
  const Case cases[] = {{"single value", 4, 4}, {"reversed gives lo", 9, 3}, {"full range", 0, UINT32_MAX},
                        {"small", 0, 2}, {"odd range", 1000, 1006}};
  for (const Case& c : cases) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 200; ++i) {
      const std::uint32_t v = engine::uniformInt(engine, c.lo, c.hi);
      if (c.hi >= c.lo) {
        EXPECT_GE(v, c.lo) << c.name;
        EXPECT_LE(v, c.hi) << c.name;
      } else {
        EXPECT_EQ(v, c.lo) << c.name;
      }
      seen.insert(v);
    }
    // Only small ranges can be expected to show each value: 1000 to 1006 has 7, and 200 draws miss
    // one of them with negligible probability. This also proves that both ends can be drawn.
    if (c.hi > c.lo && c.hi - c.lo < 10) {
      EXPECT_EQ(seen.size(), c.hi - c.lo + 1) << c.name;
    }
  }
}
