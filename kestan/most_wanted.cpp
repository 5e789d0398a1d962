#include "kestan/most_wanted.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "kestan/form_classes.h"

namespace {

using Matrix = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

bool is_unknown_pair(const CodeTable& table1, int a, int b) {
  return is_unknown(table1[a][b]) && !is_fixed_entry(a, b);
}

// Counts reach at most (last + 1)^2, a million, which floats hold exactly.
long count_at(const Matrix& m, int x, int y) { return std::lround(m(x, y)); }

// The ranking as one number per pair, smallest first: the larger count and
// the smaller one, each turned round so that more comes first, then x, then
// y. Counts take 21 bits, forms 11.
constexpr int kCountBits = 21;
constexpr int kFormBits = 11;
uint64_t rank_key(const WantedPair& p) {
  uint64_t most = (uint64_t{1} << kCountBits) - 1;
  uint64_t high = most - static_cast<uint64_t>(std::max(p.if_implies, p.if_not));
  uint64_t low = most - static_cast<uint64_t>(std::min(p.if_implies, p.if_not));
  return (((high << kCountBits | low) << kFormBits | static_cast<uint64_t>(p.n)) << kFormBits) |
         static_cast<uint64_t>(p.k);
}

struct Products {
  Matrix if_implies;  // I^T U I^T
  Matrix if_not;      // I U I
};

Products products(const CodeTable& table1) {
  Eigen::Index forms = static_cast<Eigen::Index>(table1.size());
  Matrix i = Matrix::Zero(forms, forms);
  Matrix u = Matrix::Zero(forms, forms);
  for (int a = 0; a < forms; ++a) {
    const std::vector<char>& row = table1[a];
    for (int b = 0; b < forms; ++b) {
      if (a == b || is_implication(row[b])) i(a, b) = 1.0f;
      if (is_unknown(row[b]) && !is_fixed_entry(a, b)) u(a, b) = 1.0f;
    }
  }
  return {(i.transpose() * u).eval() * i.transpose(), (i * u).eval() * i};
}

// Class pairs with some pair of members holding "7", as a bit per pair.
std::vector<bool> asked_pairs(const CodeTable& table1, const std::vector<int>& names) {
  size_t forms = table1.size();
  std::vector<bool> asked(forms * forms, false);
  for (size_t a = 0; a < forms; ++a) {
    for (size_t b = 0; b < forms; ++b) {
      if (table1[a][b] == code::kOpen)
        asked[static_cast<size_t>(names[a]) * forms + static_cast<size_t>(names[b])] = true;
    }
  }
  return asked;
}

}  // namespace

std::vector<WantedPair> most_wanted(const CodeTable& table1, std::optional<int> form) {
  std::vector<int> names = class_names(table1, all_forms(table1));
  std::optional<int> focus;
  if (form) focus = names[*form];
  int forms = static_cast<int>(table1.size());
  std::vector<bool> asked = asked_pairs(table1, names);
  Products counts = products(table1);
  std::vector<WantedPair> pairs;
  for (int x = 0; x < forms; ++x) {
    if (names[x] != x) continue;
    for (int y = 0; y < forms; ++y) {
      if (names[y] != y || x == y || !is_unknown_pair(table1, x, y)) continue;
      if (focus && x != *focus && y != *focus) continue;
      pairs.push_back({x, y, count_at(counts.if_implies, x, y), count_at(counts.if_not, x, y),
                       asked[static_cast<size_t>(x) * table1.size() + static_cast<size_t>(y)]});
    }
  }
  std::vector<std::pair<uint64_t, size_t>> keys(pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) keys[i] = {rank_key(pairs[i]), i};
  std::sort(keys.begin(), keys.end());
  std::vector<WantedPair> ranked;
  ranked.reserve(pairs.size());
  for (const auto& [key, i] : keys) ranked.push_back(pairs[i]);
  return ranked;
}
