/*
 * Turns table 1 into bit-row relations, has the pairs of classes of equivalent forms ranked, and
 * translates the ranked keys back into form numbers. Classes get consecutive indexes for the
 * ranking, and the scope keeps the mapping. A small `top` tries the bounds first; the products
 * take over when that yields no ranking or was not tried.
 */
#include "kestan/most_wanted.h"

#include <cstdint>

#include "common/codes.h"
#include "kestan/form_classes.h"
#include "kestan/wanted_by_bounds.h"
#include "kestan/wanted_by_products.h"
#include "kestan/wanted_rows.h"

namespace {

// Whether some member of class x and some member of class y hold "7"
// (`open`, rows of bits: the pairs of the whole ranking come in no order
// that the rows of table 1 would keep in the cache).
bool asked(const BitRows& open, const std::vector<std::vector<int>>& members, int x, int y) {
  for (int a : members[static_cast<std::size_t>(x)]) {
    for (int b : members[static_cast<std::size_t>(y)]) {
      if (bit_rows::has(open.row(a), b)) return true;
    }
  }
  return false;
}

}  // namespace

WantedPairs most_wanted(const CodeTable& table1, std::optional<int> form,
                        std::optional<std::size_t> top) {
  std::vector<int> names = class_names(table1, all_forms(table1));
  std::size_t forms = table1.size();
  Scope scope;
  scope.index.assign(forms, 0);
  scope.class_forms.assign(bit_rows::words_for(forms), 0);
  std::vector<std::vector<int>> members(forms);
  for (std::size_t f = 0; f < forms; ++f) {
    int x = static_cast<int>(f);
    if (names[f] == x) {
      // Only the form that names a class gets an index; the others keep 0, so lookups must go
      // through `names`. If forms 0 and 1 name themselves and form 2 is named 1, `classes` is {0,
      // 1} and index[2] stays 0 although its class has index 1.
      scope.index[f] = scope.classes.size();
      scope.classes.push_back(x);
      bit_rows::add(scope.class_forms.data(), x);
    }
    members[static_cast<std::size_t>(names[f])].push_back(x);
  }
  if (form) scope.focus = scope.index[static_cast<std::size_t>(names[*form])];
  Relation i = relation(table1, {code::kImplies, code::kDerivedImplies}, true);
  Relation u = relation(table1, {code::kUnknown, code::kOpen}, false);
  std::optional<Ranking> ranking;
  if (top && *top < kFewPairs) ranking = ranking_by_bounds(i, u, scope, *top);
  if (!ranking) ranking = ranking_by_products(i, u, scope, top);
  BitRows open = code_rows(table1, {code::kOpen});
  WantedPairs wanted{{}, ranking->total};
  wanted.ranked.reserve(ranking->keys.size());
  for (std::uint64_t key : ranking->keys) {
    KeyedPair pair = keyed_pair(key);
    // The key holds positions in `classes`, but `members` is indexed by form number, so convert
    // before calling asked().
    int x = scope.classes[pair.x], y = scope.classes[pair.y];
    wanted.ranked.push_back(
        {x, y, pair.counts.if_implies, pair.counts.if_not, asked(open, members, x, y)});
  }
  return wanted;
}
