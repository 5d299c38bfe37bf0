#include "engine/platform/Random.h"

#include <random>

namespace engine {
namespace {

// splitmix64 spreads one seed over the generator's two state words, so nearby seeds (0, 1, 2...)
// still give unrelated streams and the state is never all zero.
std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random& Random::instance() {
  static Random random;
  return random;
}

Random::Random() {
  std::random_device device;
  seed((std::uint64_t(device()) << 32) | device());
}

void Random::seed(std::uint64_t value) {
  std::uint64_t x = value;
  _state[0] = splitMix64(x);
  _state[1] = splitMix64(x);
  _queued.clear();
  _queuedAt = 0;
}

void Random::queueDraws(std::vector<std::uint32_t> draws) {
  if (_queuedAt == _queued.size()) {
    _queued = std::move(draws);
    _queuedAt = 0;
  } else {
    _queued.insert(_queued.end(), draws.begin(), draws.end());
  }
}

std::size_t Random::queuedLeft() const { return _queued.size() - _queuedAt; }

std::uint32_t Random::next32() {
  if (_queuedAt < _queued.size()) return _queued[_queuedAt++];
  // xoroshiro128+; its high bits are the strong ones, so a 32-bit draw takes the upper half.
  const std::uint64_t s0 = _state[0];
  std::uint64_t s1 = _state[1];
  const std::uint64_t result = s0 + s1;
  s1 ^= s0;
  _state[0] = rotateLeft(s0, 24) ^ s1 ^ (s1 << 16);
  _state[1] = rotateLeft(s1, 37);
  return static_cast<std::uint32_t>(result >> 32);
}

std::uint32_t Random::randomDeviceSeed() { return next32(); }

}  // namespace engine
