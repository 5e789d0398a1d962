#ifndef FUZZ_SWEEP_CHECKS_H_
#define FUZZ_SWEEP_CHECKS_H_

// What the closure sweep must leave, worked out without it: table 1 from
// chains of implications, and the rules by which table 2 explains every
// derived entry.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/tables.h"
#include "fuzz/fuzz_support.h"

// The most forms the checks take: enough for rows of more than two 64-bit
// words. Larger tables are left to the tests and the benchmark.
constexpr int kMostForms = 160;
using Forms = std::bitset<kMostForms>;

struct Closure {
  CodeTable im;
  bool contradiction = false;
};

inline Closure closure_of(const CodeTable& start) {
  size_t n = start.size();
  // reach[x]: the forms y with a chain of referenced implications from x.
  std::vector<Forms> reach(n);
  for (size_t x = 0; x < n; ++x) {
    reach[x][x] = true;
    for (size_t y = 0; y < n; ++y) reach[x][y] = reach[x][y] || start[x][y] == '1';
  }
  for (size_t k = 0; k < n; ++k) {
    for (size_t x = 0; x < n; ++x) {
      if (reach[x][k]) reach[x] |= reach[k];
    }
  }
  // A code-c pair (a, b) makes x not imply y when a reaches x and y reaches
  // b: below[x] gathers the b of every a that reaches x.
  auto non_implied = [&](char c) {
    std::vector<Forms> below(n);
    for (size_t a = 0; a < n; ++a) {
      Forms bs;
      for (size_t b = 0; b < n; ++b) bs[b] = start[a][b] == c;
      for (size_t x = 0; x < n; ++x) {
        if (reach[a][x]) below[x] |= bs;
      }
    }
    std::vector<std::vector<bool>> result(n, std::vector<bool>(n));
    for (size_t x = 0; x < n; ++x) {
      for (size_t y = 0; y < n; ++y) result[x][y] = (below[x] & reach[y]).any();
    }
    return result;
  };
  std::vector<std::vector<bool>> zf = non_implied('3'), zf0 = non_implied('5');
  Closure closure{start, false};
  for (size_t x = 0; x < n; ++x) {
    for (size_t y = 0; y < n; ++y) {
      char s = start[x][y];
      char& c = closure.im[x][y];
      if (reach[x][y]) {
        c = s == '1' ? '1' : '2';
        if (zf[x][y] || zf0[x][y]) closure.contradiction = true;
      } else if (zf[x][y]) {
        c = s == '3' ? '3' : '4';
      } else if (zf0[x][y]) {
        c = s == '5' ? '5' : '6';
      }
    }
  }
  return closure;
}

inline bool implies(char c) { return c == '1' || c == '2'; }

// Checks each derived entry's intermediate form against the readings that
// prove it, and that following the explanations never comes back to an
// entry already on the way (so it ends at referenced entries).
inline void check_explanations(const CodeTable& im, const NumberTable& r1) {
  size_t n = im.size();
  for (size_t x = 0; x < n; ++x) {
    for (size_t y = 0; y < n; ++y) {
      char c = im[x][y];
      int16_t m = r1[x][y];
      check(c >= '0' && c <= '7', "every code is a digit from 0 to 7");
      if (c != '2' && c != '4' && c != '6') {
        check(m == 0, "table 2 is 0 beside codes that are not derived");
        continue;
      }
      check(m >= 0 && static_cast<size_t>(m) < n, "intermediate form is a form");
      check(static_cast<size_t>(m) != x && static_cast<size_t>(m) != y,
            "intermediate form is neither end");
      size_t k = static_cast<size_t>(m);
      if (c == '2') {
        check(implies(im[x][k]) && implies(im[k][y]), "a 2 splits into two implications");
        continue;
      }
      char referenced = c == '4' ? '3' : '5';
      auto same_kind = [&](char d) { return d == referenced || d == c; };
      bool a = implies(im[k][x]) && same_kind(im[k][y]);
      bool b = same_kind(im[x][k]) && implies(im[y][k]);
      check(a || b, "a 4 or 6 has a reading that proves it");
    }
  }
  // Depth-first over the explanations; 1 on the way, 2 done.
  std::vector<std::vector<uint8_t>> state(n, std::vector<uint8_t>(n, 0));
  struct Frame {
    size_t x, y;
    int next;  // which follower comes next
  };
  for (size_t x0 = 0; x0 < n; ++x0) {
    for (size_t y0 = 0; y0 < n; ++y0) {
      if (state[x0][y0] != 0) continue;
      std::vector<Frame> stack{{x0, y0, 0}};
      state[x0][y0] = 1;
      while (!stack.empty()) {
        Frame& f = stack.back();
        char c = im[f.x][f.y];
        size_t k = static_cast<size_t>(r1[f.x][f.y]);
        std::optional<std::pair<size_t, size_t>> follower;
        for (; !follower && f.next < 2; ++f.next) {
          if (c == '2') {
            follower = f.next == 0 ? std::pair{f.x, k} : std::pair{k, f.y};
          } else if (c == '4' || c == '6') {
            char referenced = c == '4' ? '3' : '5';
            auto same_kind = [&](char d) { return d == referenced || d == c; };
            if (f.next == 0 && implies(im[k][f.x]) && same_kind(im[k][f.y])) follower = {k, f.y};
            if (f.next == 1 && same_kind(im[f.x][k]) && implies(im[f.y][k])) follower = {f.x, k};
          }
        }
        if (!follower) {
          state[f.x][f.y] = 2;
          stack.pop_back();
          continue;
        }
        uint8_t& s = state[follower->first][follower->second];
        check(s != 1, "following the explanations comes back to an entry on the way");
        if (s == 0) {
          s = 1;
          stack.push_back({follower->first, follower->second, 0});
        }
      }
    }
  }
}

#endif  // FUZZ_SWEEP_CHECKS_H_
