/*
 * Turns one entry of table 1 into the steps that prove it, each with its citation where a matching
 * one is found. explain reads the entry's code and passes the Explanation to the implication or
 * the non-implication case, which appends steps through step_of, directly or by add_chain. The
 * chains come from step counts over the graph, where a negative count means that no chain exists.
 * The steps are counted once complete, and only then freed of repeats.
 */
#include "kestan/explanation.h"

#include <algorithm>

#include "common/codes.h"
#include "common/nearest_non_implication.h"

namespace {

// A fixed entry gets code "1" without a look at the table and stays uncited. The cited texts are
// copied into the step's own strings.
ExplanationStep step_of(const CodeTable& table1, const Citations* citations, int n, int k) {
  ExplanationStep step;
  step.n = n;
  step.k = k;
  step.fixed = is_fixed_entry(n, k);
  step.code = step.fixed ? code::kImplies : table1[n][k];
  if (step.fixed || citations == nullptr) return step;
  const ReferenceEntry* entry = citations->find(n, k);
  // A line whose code differs from the table's states something else, so it is not cited.
  if (entry == nullptr || entry->code != step.code) return step;
  step.line = entry->line_number;
  step.rest = std::string(entry->rest);
  for (std::string_view line : entry->continuations) step.continuations.emplace_back(line);
  return step;
}

// The steps of a chain of forms, each neighbouring pair one step.
void add_chain(const CodeTable& table1, const Citations* citations, const std::vector<int>& chain,
               std::vector<ExplanationStep>& steps) {
  // i + 1 < size() also holds for an empty chain, where size() - 1 would wrap round. Chain 2, 3, 5
  // gives steps 2,3 and 3,5.
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    steps.push_back(step_of(table1, citations, chain[i], chain[i + 1]));
  }
}

// The referenced non-implications of kind `kind` whose first form chains
// to n: the others cannot explain anything about n.
std::vector<FormPair> sources_towards(const CodeTable& table1, const std::vector<int>& to_n,
                                      char kind) {
  std::vector<FormPair> sources;
  int forms = static_cast<int>(table1.size());
  for (int a = 0; a < forms; ++a) {
    if (to_n[a] < 0) continue;
    const std::vector<char>& row = table1[a];
    for (int b = 0; b < forms; ++b) {
      if (row[b] == kind) sources.emplace_back(a, b);
    }
  }
  return sources;
}

void explain_implication(const CodeTable& table1, const ImplicationGraph& graph,
                         const Citations* citations, Explanation& e) {
  // A chain from a form to itself has no neighbouring pair, so the entry n,n is named as the
  // single step.
  if (e.n == e.k) {
    e.steps.push_back(step_of(table1, citations, e.n, e.k));
    return;
  }
  add_chain(table1, citations, shortest_chain(graph, steps_to(graph, e.k), e.n), e.steps);
}

// The proof is by contradiction: if n implied k, then a -> n -> k -> b would give a -> b, which
// the referenced entry a,b denies.
void explain_non_implication(const CodeTable& table1, const ImplicationGraph& graph,
                             const Citations* citations, Explanation& e) {
  char kind = is_zf_non_implication(e.code) ? code::kNotZf : code::kNotZf0;
  std::vector<int> to_n = steps_to(graph, e.n);
  std::optional<FormPair> source =
      nearest_non_implication(to_n, steps_from(graph, e.k), sources_towards(table1, to_n, kind));
  // Without a source the steps stay empty, and explain reports length 0.
  if (!source) return;
  NonImplicationRoute route =
      route_through(graph, to_n, steps_to(graph, source->second), *source, e.k);
  add_chain(table1, citations, route.a_to_x, e.steps);
  e.steps.push_back(step_of(table1, citations, source->first, source->second));
  add_chain(table1, citations, route.y_to_b, e.steps);
}

// A step that both chains take is named once, where it first stands.
void drop_repeated_steps(std::vector<ExplanationStep>& steps) {
  std::vector<ExplanationStep> kept;
  for (ExplanationStep& step : steps) {
    bool seen = std::any_of(kept.begin(), kept.end(), [&](const ExplanationStep& other) {
      return other.n == step.n && other.k == step.k;
    });
    if (!seen) kept.push_back(std::move(step));
  }
  steps = std::move(kept);
}

}  // namespace

Status status_of(char code) {
  if (is_implication(code)) return Status::implication;
  if (is_non_implication(code)) return Status::non_implication;
  return Status::unknown;
}

Explanation explain(const CodeTable& table1, const ImplicationGraph& graph,
                    const Citations* citations, int n, int k) {
  Explanation e;
  e.n = n;
  e.k = k;
  e.code = table1[n][k];
  e.cited = citations != nullptr;
  if (citations != nullptr) e.stale = citations->stale_entry();
  switch (status_of(e.code)) {
    case Status::implication:
      explain_implication(table1, graph, citations, e);
      break;
    case Status::non_implication:
      explain_non_implication(table1, graph, citations, e);
      break;
    case Status::unknown:
      break;
  }
  // Must precede the dropping of repeats: chains of two steps each around a,b count 5, even if a
  // shared step leaves only 4 in the list.
  e.length = static_cast<int>(e.steps.size());
  drop_repeated_steps(e.steps);
  return e;
}

std::string citation_text(const ExplanationStep& step) {
  std::string text = step.rest;
  for (const std::string& line : step.continuations) text += "\n" + line;
  return text;
}
