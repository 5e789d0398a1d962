/*
 * Works out by plain reachability what a closure sweep should leave, and checks the intermediate
 * forms in a table 2 against table 1. closure_of builds the chains of "1" entries first, spreads
 * the "3" and "5" entries along them, and then picks one code per cell. explanation_fault first
 * tests each entry by itself and then searches the explanations for a loop; that search relies on
 * the intermediate forms having passed the range check.
 */
#include "closure/testing/closure_rules.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/codes.h"

namespace {

using Relation = std::vector<std::vector<bool>>;

// The pairs (x, y) with a chain of starting "1" entries from x to y, the
// chain of length 0 included.
Relation chains(const CodeTable& start) {
  size_t n = start.size();
  Relation reach(n, std::vector<bool>(n, false));
  for (size_t x = 0; x < n; ++x) {
    for (size_t y = 0; y < n; ++y) reach[x][y] = x == y || start[x][y] == code::kImplies;
  }
  // The intermediate form m must be the outermost loop: after its round, `reach` holds the chains
  // whose inner forms are all at most m. With m innermost, a chain could be missed because its
  // parts were not joined yet. Updating in place is fine, since round m leaves row m itself
  // unchanged.
  for (size_t m = 0; m < n; ++m) {
    for (size_t x = 0; x < n; ++x) {
      if (!reach[x][m]) continue;
      for (size_t y = 0; y < n; ++y) {
        if (reach[m][y]) reach[x][y] = true;
      }
    }
  }
  return reach;
}

// The pairs (x, y) with a starting `code` at some (a, b), a chain from a to
// x and a chain from y to b.
Relation following(const CodeTable& start, const Relation& reach, char code) {
  size_t n = start.size();
  // Going through this halfway relation keeps the work cubic in n, where trying x and y together
  // for every (a, b) could take n to the fourth. With rows "100", "111", "131" and code "3", the
  // entry (2, 1) gives towards[2][1]; form 2 chains to 0, so (0, 1) follows as well as (2, 1).
  Relation towards(n, std::vector<bool>(n, false));  // a to y: (a, b) given, y chains to b
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = 0; b < n; ++b) {
      if (start[a][b] != code) continue;
      for (size_t y = 0; y < n; ++y) {
        if (reach[y][b]) towards[a][y] = true;
      }
    }
  }
  Relation out(n, std::vector<bool>(n, false));
  for (size_t a = 0; a < n; ++a) {
    for (size_t x = 0; x < n; ++x) {
      if (!reach[a][x]) continue;
      for (size_t y = 0; y < n; ++y) {
        if (towards[a][y]) out[x][y] = true;
      }
    }
  }
  return out;
}

// The entries that a derived entry's explanation leads to: both halves of a
// "2", and for a "4" or "6" the non-implication of each reading that holds.
std::vector<std::pair<size_t, size_t>> followers(const CodeTable& table1, const NumberTable& table2,
                                                 size_t x, size_t y) {
  char c = table1[x][y];
  // Used as an index without a check, so the entry's number must already be known to lie within
  // the table.
  size_t k = static_cast<size_t>(table2[x][y]);
  if (c == code::kDerivedImplies) return {{x, k}, {k, y}};
  std::vector<std::pair<size_t, size_t>> out;
  if (!is_derived(c)) return out;
  // A "4" may rest only on a "3" or "4", and a "6" only on a "5" or "6"; a "6" is not proved by a
  // ZF non-implication.
  char referenced = c == code::kDerivedNotZf ? code::kNotZf : code::kNotZf0;
  auto same_kind = [&](char d) { return d == referenced || d == c; };
  // If k implies x but not y, then x cannot imply y.
  if (is_implication(table1[k][x]) && same_kind(table1[k][y])) out.push_back({k, y});
  // If y implies k but x does not, then x cannot imply y. Both readings may hold for one k, and
  // then both are followed.
  if (same_kind(table1[x][k]) && is_implication(table1[y][k])) out.push_back({x, k});
  return out;
}

std::optional<std::string> entry_fault(const CodeTable& table1, const NumberTable& table2, size_t x,
                                       size_t y) {
  char c = table1[x][y];
  int m = table2[x][y];
  if (!is_code(c)) return "a code that is not a digit from 0 to 7";
  // A 0 here means no intermediate form, but beside a derived code the same 0 names form 0 and is
  // checked like any other.
  if (!is_derived(c)) {
    if (m != 0) return "table 2 is not 0 beside a code that is not derived";
    return std::nullopt;
  }
  if (m < 0 || static_cast<size_t>(m) >= table1.size())
    return "an intermediate form that is no form";
  // With k equal to x and a "1" on the diagonal, the first reading would ask only for the entry
  // itself, so the entry would prove itself.
  if (static_cast<size_t>(m) == x || static_cast<size_t>(m) == y) {
    return "an intermediate form that is an end of its entry";
  }
  size_t k = static_cast<size_t>(m);
  if (c == code::kDerivedImplies &&
      !(is_implication(table1[x][k]) && is_implication(table1[k][y]))) {
    return "a 2 that does not split into two implications";
  }
  if (c != code::kDerivedImplies && followers(table1, table2, x, y).empty()) {
    return "a 4 or 6 that no reading proves";
  }
  return std::nullopt;
}

// Depth-first over the explanations: whether following them comes back to
// an entry already on the way.
bool explanations_loop(const CodeTable& table1, const NumberTable& table2) {
  size_t n = table1.size();
  enum : uint8_t { unseen, on_the_way, done };
  // An entry is on the way exactly while its frame is on the stack, and done once all its
  // followers are finished without a loop. Done entries are not entered again, so each entry is
  // expanded once.
  std::vector<std::vector<uint8_t>> state(n, std::vector<uint8_t>(n, unseen));
  struct Frame {
    size_t x, y;
    std::vector<std::pair<size_t, size_t>> next;  // followers not yet visited
  };
  for (size_t x0 = 0; x0 < n; ++x0) {
    for (size_t y0 = 0; y0 < n; ++y0) {
      if (state[x0][y0] != unseen) continue;
      state[x0][y0] = on_the_way;
      // An explicit stack keeps a long run of explanations from using up the call stack.
      std::vector<Frame> stack{{x0, y0, followers(table1, table2, x0, y0)}};
      while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next.empty()) {
          state[top.x][top.y] = done;
          stack.pop_back();
          continue;
        }
        // The pair is copied out before the pop, and `top` is not used after the push below, which
        // may move the frames.
        auto [x, y] = top.next.back();
        top.next.pop_back();
        if (state[x][y] == on_the_way) return true;
        if (state[x][y] == done) continue;
        state[x][y] = on_the_way;
        stack.push_back({x, y, followers(table1, table2, x, y)});
      }
    }
  }
  return false;
}

}  // namespace

Closure closure_of(const CodeTable& start) {
  Relation reach = chains(start);
  Relation zf = following(start, reach, code::kNotZf);
  Relation zf0 = following(start, reach, code::kNotZf0);
  // Cells that no relation reaches keep their starting code.
  Closure closure{start, false};
  for (size_t x = 0; x < start.size(); ++x) {
    for (size_t y = 0; y < start.size(); ++y) {
      char s = start[x][y];
      char& c = closure.table1[x][y];
      // The order of the cases sets the precedence: implication, then ZF, then ZF^0. A starting
      // "5" that also follows from a "3" therefore becomes "4", and a contradictory cell still
      // gets an implication code while the flag records the clash.
      if (reach[x][y]) {
        c = s == code::kImplies ? code::kImplies : code::kDerivedImplies;
        if (zf[x][y] || zf0[x][y]) closure.contradiction = true;
      } else if (zf[x][y]) {
        c = s == code::kNotZf ? code::kNotZf : code::kDerivedNotZf;
      } else if (zf0[x][y]) {
        c = s == code::kNotZf0 ? code::kNotZf0 : code::kDerivedNotZf0;
      }
    }
  }
  return closure;
}

std::optional<std::string> explanation_fault(const CodeTable& table1, const NumberTable& table2) {
  for (size_t x = 0; x < table1.size(); ++x) {
    for (size_t y = 0; y < table1.size(); ++y) {
      if (std::optional<std::string> fault = entry_fault(table1, table2, x, y)) {
        return *fault + " at " + std::to_string(x) + ", " + std::to_string(y);
      }
    }
  }
  // Must come after the loop above, which has returned already if an intermediate form of a
  // derived entry is out of range. A loop through either reading counts, even when the other
  // reading would do.
  if (explanations_loop(table1, table2))
    return "explanations that come back to an entry on the way";
  return std::nullopt;
}
