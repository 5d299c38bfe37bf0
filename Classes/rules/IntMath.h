#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

// Conversions that stay defined for any input: stored counters and the level arithmetic can be fed
// values far outside their normal range (a hand-edited store, an odd level), and an int overflow or an
// out-of-range float-to-int conversion must not be undefined behaviour.

// a + b, held at the int range.
inline int saturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t(a) + b;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// Truncation toward zero, as a C cast does, held at the int range; NaN gives 0.
inline int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}
