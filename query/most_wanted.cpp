/*
 * Ranks the pairs of forms whose implication is unknown by how many unknown entries an answer
 * would settle. most_wanted groups the forms into classes, takes the counts from wanted_counts,
 * which gets them by matrix products, and keeps only pairs of class representatives before
 * sorting. An optional form narrows the list to pairs that involve its class.
 */
#include "query/most_wanted.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "query/form_classes.h"

namespace {

using Matrix = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

bool is_unknown_pair(const CodeTable& im, int a, int b) {
  return is_unknown(im[a][b]) && !is_fixed_entry(a, b);
}

// Counts reach at most (last + 1)^2, a million, which floats hold exactly.
std::vector<std::vector<long>> to_counts(const Matrix& m) {
  std::vector<std::vector<long>> counts(static_cast<size_t>(m.rows()));
  for (Eigen::Index x = 0; x < m.rows(); ++x) {
    counts[x].resize(static_cast<size_t>(m.cols()));
    for (Eigen::Index y = 0; y < m.cols(); ++y) counts[x][y] = std::lround(m(x, y));
  }
  return counts;
}

int64_t key(int x, int y) { return (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(y); }

// The larger count decides, then the smaller: counts 5 and 1 go before 4 and 4. The form numbers
// settle ties, so the order is fixed.
bool ranks_before(const WantedPair& p, const WantedPair& q) {
  long p_high = std::max(p.if_implies, p.if_not);
  long q_high = std::max(q.if_implies, q.if_not);
  if (p_high != q_high) return p_high > q_high;
  long p_low = std::min(p.if_implies, p.if_not);
  long q_low = std::min(q.if_implies, q.if_not);
  if (p_low != q_low) return p_low > q_low;
  if (p.n != q.n) return p.n < q.n;
  return p.k < q.k;
}

}  // namespace

WantedCounts wanted_counts(const CodeTable& im) {
  Eigen::Index forms = static_cast<Eigen::Index>(im.size());
  Matrix i = Matrix::Zero(forms, forms);
  Matrix u = Matrix::Zero(forms, forms);
  for (int a = 0; a < forms; ++a) {
    for (int b = 0; b < forms; ++b) {
      i(a, b) = a == b || implies(im, a, b) ? 1.0f : 0.0f;
      u(a, b) = is_unknown_pair(im, a, b) ? 1.0f : 0.0f;
    }
  }
  // Entry (x, y) counts the unknown (a, b) where a implies x and y implies b: if x implies y, then
  // a implies b.
  Matrix if_implies = (i.transpose() * u).eval() * i.transpose();
  // Here x implies a and b implies y, so x not implying y rules out a implying b.
  Matrix if_not = (i * u).eval() * i;
  return {to_counts(if_implies), to_counts(if_not)};
}

std::vector<WantedPair> most_wanted(const CodeTable& im, std::optional<int> form) {
  std::vector<int> names = class_names(im, all_forms(im));
  std::optional<int> focus;
  if (form) focus = names[*form];
  int forms = static_cast<int>(im.size());
  std::unordered_set<int64_t> asked;
  for (int a = 0; a < forms; ++a) {
    for (int b = 0; b < forms; ++b) {
      // One open entry between any members of two classes marks the pair of their representatives.
      if (im[a][b] == code::kOpen) asked.insert(key(names[a], names[b]));
    }
  }
  WantedCounts counts = wanted_counts(im);
  std::vector<WantedPair> pairs;
  for (int x = 0; x < forms; ++x) {
    if (names[x] != x) continue;
    for (int y = 0; y < forms; ++y) {
      if (names[y] != y || x == y || !is_unknown_pair(im, x, y)) continue;
      if (focus && x != *focus && y != *focus) continue;
      pairs.push_back({x, y, counts.if_implies[x][y], counts.if_not[x][y], asked.count(key(x, y)) > 0});
    }
  }
  std::sort(pairs.begin(), pairs.end(), ranks_before);
  return pairs;
}
