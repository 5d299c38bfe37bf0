#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// The one random service. `next32` stands in for the C library's arc4random (uniform 32-bit draws);
// `randomDeviceSeed` stands in for one draw of the "/dev/urandom" random device that seeds a
// Mersenne twister (`Mt19937 engine(Random::instance().randomDeviceSeed())`). Both come from one
// seedable generator, so a seeded run repeats exactly; an unseeded process seeds itself from the real
// random device. Tests may also queue exact draws. Main thread only.
class Random {
 public:
  static Random& instance();

  std::uint32_t next32();
  std::uint32_t randomDeviceSeed();
  // Restarts the generator from `seed` and drops any queued draws, so a seeded run repeats exactly.
  void seed(std::uint64_t seed);
  // The next draws of next32 (and randomDeviceSeed) come from this list first, in order (appended
  // after draws still queued); the generator takes over when the list runs out.
  void queueDraws(std::vector<std::uint32_t> draws);
  // Queued draws not taken yet.
  std::size_t queuedLeft() const;

 private:
  Random();
  std::uint64_t _state[2];
  std::vector<std::uint32_t> _queued;
  std::size_t _queuedAt = 0;
};

// MT19937 is fully specified by the standard, so its output repeats across compilers.
using Mt19937 = std::mt19937;

// A uniform integer in [lo, hi] by rejection: draws are taken from the low bits of `draw()` until one
// falls below the largest multiple of the range, so every compiler gives the same result.
template <class Engine>
std::uint32_t uniformInt(Engine& engine, std::uint32_t lo, std::uint32_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t range = std::uint64_t(hi) - lo + 1;
  const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % range);
  std::uint64_t v;
  do {
    v = static_cast<std::uint32_t>(engine());
  } while (v >= limit);
  return lo + static_cast<std::uint32_t>(v % range);
}

// Forward Fisher-Yates: for k from the first to the second-to-last element, swap element k with a
// uniform index in [k, end - 1].
template <class T, class Engine>
void shuffle(std::vector<T>& items, Engine& engine) {
  if (items.size() < 2) return;
  for (std::size_t k = 0; k + 1 < items.size(); ++k) {
    const std::size_t j = uniformInt(engine, static_cast<std::uint32_t>(k),
                                     static_cast<std::uint32_t>(items.size() - 1));
    std::swap(items[k], items[j]);
  }
}

}  // namespace engine
