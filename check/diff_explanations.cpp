#include "check/diff_explanations.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/nearest_non_implication.h"

namespace {

// The lacking field of each form, taken in `order`, which lists every form
// of a chain after the forms its chain goes on through.
void mark_lacking(const Version& version, const std::vector<int>& order, StepForest& forest) {
  forest.lacking.assign(forest.next.size(), -1);
  forest.lacking_count.assign(forest.next.size(), 0);
  forest.step_line.assign(forest.next.size(), 0);
  for (int u : order) {
    int next = forest.next[u];
    if (next < 0) continue;
    bool lacks = version.lacks(u, next);
    forest.lacking[u] = lacks ? u : forest.lacking[next];
    forest.lacking_count[u] = forest.lacking_count[next] + (lacks ? 1 : 0);
    if (lacks) forest.step_line[u] = version.line(u, next);
  }
}

void append_lacking(const StepForest& forest, int from, Listing& listing) {
  listing.total += forest.lacking_count[from];
  for (int p = forest.lacking[from]; p >= 0 && listing.room > 0;
       p = forest.lacking[forest.next[p]]) {
    listing.lines.push_back(forest.step_line[p]);
    --listing.room;
  }
}

}  // namespace

Adjacency::Adjacency(const std::vector<std::vector<int>>& lists) {
  first.reserve(lists.size() + 1);
  first.push_back(0);
  for (const std::vector<int>& list : lists) {
    forms.insert(forms.end(), list.begin(), list.end());
    first.push_back(forms.size());
  }
}

void Listing::add(int line) {
  ++total;
  if (room <= 0) return;
  lines.push_back(line);
  --room;
}

Version::Version(const ReadReference& read_version, const ReadReference& other_version)
    : Version(read_version, other_version, direct_implications(read_version.table1)) {}

Version::Version(const ReadReference& read_version, const ReadReference& other_version,
                 const ImplicationGraph& graph)
    : read(read_version),
      other(other_version),
      successors(graph.successors),
      predecessors(graph.predecessors),
      zf_seeds(stored_with(read_version, code::kNotZf)),
      zf0_seeds(stored_with(read_version, code::kNotZf0)),
      words_(bit_rows::words_for(read_version.table1.size())),
      lacking_(read_version.table1.size() * words_, 0) {
  std::size_t forms = read.table1.size();
  std::size_t other_forms = other.table1.size();
  for (std::size_t p = 0; p < forms; ++p) {
    for (std::size_t q = 0; q < forms; ++q) {
      if (read.line_of[p][q] == 0) continue;
      bool lacks = p >= other_forms || q >= other_forms || other.line_of[p][q] == 0 ||
                   other.table1[p][q] != read.table1[p][q];
      if (lacks) bit_rows::add(&lacking_[p * words_], static_cast<int>(q));
    }
  }
}

int Version::line(int p, int q) const { return read.line_of[p][q]; }

ChainLines::ChainLines(const Version& version, int target) {
  std::size_t forms = version.successors.size();
  steps_.assign(forms, -1);
  forest_.next.assign(forms, -1);
  std::vector<int> order{target};
  steps_[target] = 0;
  for (std::size_t head = 0; head < order.size(); ++head) {
    int form = order[head];
    for (int before : version.predecessors.of(form)) {
      if (steps_[before] >= 0) continue;
      steps_[before] = steps_[form] + 1;
      order.push_back(before);
    }
  }
  for (int form : order) {
    if (form == target) continue;
    forest_.next[form] = next_on_chain(
        version.successors.of(form), [&](int after) { return steps_[after] == steps_[form] - 1; });
  }
  mark_lacking(version, order, forest_);
}

void ChainLines::append(int source, Listing& listing) const {
  append_lacking(forest_, source, listing);
}

RouteLines::RouteLines(const Version& version, const ChainLines& to_x, char seed_code)
    : version_(version), to_x_(to_x) {
  std::size_t forms = version.successors.size();
  constexpr int kNone = std::numeric_limits<int>::max();
  std::vector<int> steps(forms, kNone);
  seed_.assign(forms, {-1, -1});
  // Each second form of a stored non-implication starts with the steps from
  // the nearest first form that chains to x.
  for (auto [a, b] : seed_code == code::kNotZf ? version.zf_seeds : version.zf0_seeds) {
    int steps_to_x = to_x_.steps(a);
    if (steps_to_x < 0) continue;
    if (nearer_source(steps_to_x, {a, b}, steps[b], seed_[b])) {
      steps[b] = steps_to_x;
      seed_[b] = {a, b};
    }
  }
  // Then a search backwards from all of them at once, nearest first: the
  // second forms enter the search in the order of their steps (the smaller
  // form first), merged with the queue, whose steps never decrease. A
  // chain has fewer steps than there are forms, so the order is counted
  // out by steps.
  std::vector<int> at_steps(forms + 1, 0);
  for (std::size_t b = 0; b < forms; ++b) {
    if (steps[b] != kNone) ++at_steps[static_cast<std::size_t>(steps[b]) + 1];
  }
  for (std::size_t k = 1; k <= forms; ++k) at_steps[k] += at_steps[k - 1];
  std::vector<int> starts(static_cast<std::size_t>(at_steps[forms]));
  for (std::size_t b = 0; b < forms; ++b) {
    if (steps[b] == kNone) continue;
    starts[static_cast<std::size_t>(at_steps[static_cast<std::size_t>(steps[b])]++)] =
        static_cast<int>(b);
  }
  from_y_.next.assign(forms, -1);
  std::vector<char> done(forms, 0);
  std::vector<int> queue, order;
  std::size_t head = 0, next_start = 0;
  while (head < queue.size() || next_start < starts.size()) {
    bool from_starts = next_start < starts.size() &&
                       (head == queue.size() || steps[starts[next_start]] <= steps[queue[head]]);
    int u = from_starts ? starts[next_start++] : queue[head++];
    if (done[u]) continue;
    done[u] = 1;
    order.push_back(u);
    // A form one step before u takes u's source when that is nearer, or
    // as near and smaller: the nearest source of a form is the nearest of
    // its own and of those of its successors one step nearer.
    // u's steps and source are final here (every form one step nearer
    // has been taken), so the chain of a form before u goes on to the
    // smallest such u of its final steps and source: a nearer source
    // starts it anew, an equal one keeps the smaller.
    for (int before : version.predecessors.of(u)) {
      int through_u = steps[u] + 1;
      std::size_t at = static_cast<std::size_t>(before);
      if (nearer_source(through_u, seed_[u], steps[at], seed_[at])) {
        if (steps[at] > through_u) queue.push_back(before);
        steps[at] = through_u;
        seed_[at] = seed_[u];
        from_y_.next[at] = u;
      } else if (through_u == steps[at] && seed_[u] == seed_[at] && u < from_y_.next[at]) {
        from_y_.next[at] = u;
      }
    }
  }
  mark_lacking(version, order, from_y_);
}

void RouteLines::append(int y, Listing& listing) const {
  auto [a, b] = seed_[y];
  if (a < 0) return;
  if (version_.lacks(a, b)) listing.add(version_.line(a, b));
  to_x_.append(a, listing);
  append_lacking(from_y_, y, listing);
}
