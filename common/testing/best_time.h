#ifndef COMMON_TESTING_BEST_TIME_H_
#define COMMON_TESTING_BEST_TIME_H_

// The benchmarks that set one figure against another time each the same
// way: the best of a few runs in the same process, in milliseconds.

#include <algorithm>
#include <chrono>

template <typename Work>
double best_ms(int times, Work work) {
  using Clock = std::chrono::steady_clock;
  double best = 1e30;
  for (int i = 0; i < times; ++i) {
    Clock::time_point start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

#endif  // COMMON_TESTING_BEST_TIME_H_
