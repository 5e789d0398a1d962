#ifndef CHECK_DIFF_EXPLANATIONS_H_
#define CHECK_DIFF_EXPLANATIONS_H_

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "check/check_reading.h"
#include "closure/bit_rows.h"
#include "common/implication_graph.h"

// Why one version of the reference file knows what another does not, as the
// lines of its shortest explanations that the other version lacks. A pair
// whose code changed between versions is explained by the version that knows
// more: by its shortest chain of implications when it is implied, by its
// shortest route from a stored non-implication otherwise (a does not imply b,
// a chain from a to x and one from y to b give x does not imply y), or by its
// own open question. Of these only the lines the other version lacks are
// named, so that one added line that settles many pairs is named once per
// pair, not with its whole chain.

// The edges of a graph by form, all in one array: the searches walk them
// for every form of every chain, and lists of their own would be looked up
// one by one.
struct Adjacency {
  explicit Adjacency(const std::vector<std::vector<int>>& lists);
  std::span<const int> of(int form) const {
    return {forms.data() + first[static_cast<std::size_t>(form)],
            forms.data() + first[static_cast<std::size_t>(form) + 1]};
  }
  std::size_t size() const { return first.size() - 1; }

  std::vector<std::size_t> first;  // per form, where its edges start; then the end
  std::vector<int> forms;
};

// A version of the file beside the one it is compared with.
struct Version {
  Version(const ReadReference& read, const ReadReference& other);

  // Whether the code stored at (p, q) comes from a line that the other
  // version lacks: the other stores no code, or another code, for the pair.
  bool lacks(int p, int q) const {
    return bit_rows::has(&lacking_[static_cast<std::size_t>(p) * words_], q);
  }
  // The stored line of the pair.
  int line(int p, int q) const;

  const ReadReference& read;
  const ReadReference& other;
  // The direct implications, both ways.
  Adjacency successors, predecessors;
  // The stored non-implications, "3" and "5", row by row.
  std::vector<std::pair<int, int>> zf_seeds, zf0_seeds;

 private:
  Version(const ReadReference& read, const ReadReference& other, const ImplicationGraph& graph);

  // lacks() for every pair, a bit each, made once: the searches ask it of
  // every step of every chain, which would otherwise look in four tables
  // of a million entries.
  std::size_t words_;
  std::vector<bit_rows::Word> lacking_;
};

// Steps towards the ends of chains: each form's next form on its chain (-1
// at an end or where there is none), the first form at or after it along
// the chain whose step comes from a line the other version lacks (-1 when
// none), and how many such steps its chain has, so that those lines are
// counted and the first of them listed without walking the whole chain;
// and for a form whose own step is lacking, that step's line.
struct StepForest {
  std::vector<int> next;
  std::vector<int> lacking;
  std::vector<int> lacking_count;
  std::vector<int> step_line;  // the stored line of a lacking form's step
};

// The lacking lines of one explanation: the first `room` of them, in the
// order of the explanation, and how many there are in all. A whole chain of
// new lines would make the output grow with the cube of the forms.
struct Listing {
  std::vector<int>& lines;
  int room;
  int total = 0;
  void add(int line);
};

// The shortest chains from every form to `target`, each the one that
// shortest_chain gives.
class ChainLines {
 public:
  ChainLines(const Version& version, int target);
  // The lacking lines of the chain from `source`, in chain order.
  void append(int source, Listing& listing) const;
  // The steps of the shortest chain from `source`; -1 when there is none.
  int steps(int source) const { return steps_[static_cast<std::size_t>(source)]; }

 private:
  std::vector<int> steps_;
  StepForest forest_;
};

// For one form x, the routes that give x does not imply y for every y from
// the stored non-implications with code `seed_code`: for each y the nearest
// of them with its chains, as nearest_non_implication and route_through
// give it, found for all y in one search. `to_x` holds the chains to x, and
// must outlive the routes.
class RouteLines {
 public:
  RouteLines(const Version& version, const ChainLines& to_x, char seed_code);
  // The lacking lines of the route to `y`: the stored non-implication, the
  // chain from its first form to x, the chain from y to its second form.
  void append(int y, Listing& listing) const;

 private:
  const Version& version_;
  const ChainLines& to_x_;
  StepForest from_y_;
  std::vector<std::pair<int, int>> seed_;  // per y, the stored pair its route starts from
};

#endif  // CHECK_DIFF_EXPLANATIONS_H_
