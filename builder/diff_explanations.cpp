/*
 * Finds which stored lines of one version, lacking in the other, lie on the way to a closed code.
 * Searches backwards over the direct implications give each form its next step, and a second link
 * to the nearest lacking step, so that a walk visits only the lines it reports. An implication
 * needs one chain; a non-implication needs a stored pair and two chains, which are joined here.
 */
#include "builder/diff_explanations.h"

#include <cstddef>
#include <limits>

#include "common/codes.h"

namespace {

// The lacking field of each form, taken in `order`, which lists every form
// of a chain after the forms its chain goes on through.
void mark_lacking(const Version& version, const std::vector<int>& order, StepForest& forest) {
  // `lacking[u]` is the first form on the chain from `u`, itself included, whose step the other
  // version lacks, or -1. On 4, 2, 7 with only the step 2 to 7 lacking, both 4 and 2 get 2.
  forest.lacking.assign(forest.next.size(), -1);
  for (int u : order) {
    int next = forest.next[u];
    if (next < 0) continue;
    forest.lacking[u] = version.lacks(u, next) ? u : forest.lacking[next];
  }
}

void append_lacking(const Version& version, const StepForest& forest, int from, std::vector<int>& lines) {
  // Jumps from one lacking step to the next. A form without a chain has -1 and adds nothing.
  for (int p = forest.lacking[from]; p >= 0; p = forest.lacking[forest.next[p]]) {
    lines.push_back(version.line(p, forest.next[p]));
  }
}

std::vector<std::pair<int, int>> stored_with(const ReadReference& read, char code) {
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t a = 0; a < read.im.size(); ++a) {
    for (std::size_t b = 0; b < read.im.size(); ++b) {
      if (read.im[a][b] == code && read.line_of[a][b] != 0) pairs.emplace_back(a, b);
    }
  }
  return pairs;
}

}  // namespace

Version::Version(const ReadReference& read_version, const ReadReference& other_version)
    : read(read_version),
      other(other_version),
      graph(direct_implications(read_version.im)),
      zf_seeds(stored_with(read_version, code::kNotZf)),
      zf0_seeds(stored_with(read_version, code::kNotZf0)) {}

int Version::line(int p, int q) const { return read.line_of[p][q]; }

// A line counts as lacking also when the other version stores a different code for the pair. The
// bounds are tested before the tables are read, since the other version may have fewer forms.
bool Version::lacks(int p, int q) const {
  if (line(p, q) == 0) return false;
  int forms = static_cast<int>(other.im.size());
  return p >= forms || q >= forms || other.line_of[p][q] == 0 || other.im[p][q] != read.im[p][q];
}

ChainLines::ChainLines(const Version& version, int target) : version_(version) {
  const ImplicationGraph& graph = version.graph;
  std::size_t forms = graph.successors.size();
  steps_.assign(forms, -1);
  forest_.next.assign(forms, -1);
  std::vector<int> order{target};
  steps_[target] = 0;
  for (std::size_t head = 0; head < order.size(); ++head) {
    int form = order[head];
    for (int before : graph.predecessors[form]) {
      if (steps_[before] >= 0) continue;
      steps_[before] = steps_[form] + 1;
      order.push_back(before);
    }
  }
  // The smallest successor one step nearer, as shortest_chain takes it.
  for (int form : order) {
    // The target has 0 steps, so a successor that was not reached, at -1, would pass for one step
    // nearer. Its `next` stays -1, which ends every chain.
    if (form == target) continue;
    for (int after : graph.successors[form]) {
      if (steps_[after] == steps_[form] - 1) {
        forest_.next[form] = after;
        break;
      }
    }
  }
  mark_lacking(version, order, forest_);
}

void ChainLines::append(int source, std::vector<int>& lines) const {
  append_lacking(version_, forest_, source, lines);
}

// `x` does not imply `y` when some stored `a` does not imply `b`, `a` chains to `x` and `y` chains
// to `b`; otherwise `a` would reach `b` through both. The pair with the fewest steps in the two
// chains together is taken.
RouteLines::RouteLines(const Version& version, int x, char seed_code)
    : version_(version), to_x_(version, x) {
  const ImplicationGraph& graph = version.graph;
  std::size_t forms = graph.successors.size();
  constexpr int kNone = std::numeric_limits<int>::max();
  std::vector<int> steps(forms, kNone);
  seed_.assign(forms, {-1, -1});
  // Each second form of a stored non-implication starts with the steps from
  // the nearest first form that chains to x.
  for (auto [a, b] : seed_code == code::kNotZf ? version.zf_seeds : version.zf0_seeds) {
    int to_x = to_x_.steps(a);
    if (to_x < 0) continue;
    if (to_x < steps[b] || (to_x == steps[b] && std::pair(a, b) < seed_[b])) {
      steps[b] = to_x;
      seed_[b] = {a, b};
    }
  }
  // Then a search backwards from all of them at once, nearest first.
  std::vector<std::vector<int>> by_steps(2 * forms + 1);
  // Seeds start at different step counts, so a plain queue would not yield the nearest first;
  // buckets do. A chain has fewer steps than there are forms, so with 3 forms the sum is at most
  // 4, well within the 7 buckets.
  for (std::size_t b = 0; b < forms; ++b) {
    if (steps[b] != kNone) by_steps[static_cast<std::size_t>(steps[b])].push_back(static_cast<int>(b));
  }
  from_y_.next.assign(forms, -1);
  std::vector<int> order;
  for (std::size_t d = 0; d + 1 < by_steps.size(); ++d) {
    for (int u : by_steps[d]) {
      if (steps[u] != static_cast<int>(d)) continue;  // reached by fewer steps since
      order.push_back(u);
      for (int before : graph.predecessors[u]) {
        if (steps[before] <= static_cast<int>(d) + 1) continue;
        steps[before] = static_cast<int>(d) + 1;
        from_y_.next[before] = u;
        // The pair travels with the steps, replacing a farther one of the form's own, so that
        // `append` finds it at `y` directly.
        seed_[before] = seed_[u];
        by_steps[d + 1].push_back(before);
      }
    }
  }
  mark_lacking(version, order, from_y_);
}

void RouteLines::append(int y, std::vector<int>& lines) const {
  auto [a, b] = seed_[y];
  if (a < 0) return;
  if (version_.lacks(a, b)) lines.push_back(version_.line(a, b));
  to_x_.append(a, lines);
  append_lacking(version_, from_y_, y, lines);
}
