#include "kestan/explanation.h"

#include <algorithm>
#include <limits>

#include "common/codes.h"

namespace {

ExplanationStep step_of(const CodeTable& table1, const Citations* citations, int n, int k) {
  ExplanationStep step;
  step.n = n;
  step.k = k;
  step.fixed = is_fixed_entry(n, k);
  step.code = step.fixed ? code::kImplies : table1[n][k];
  if (step.fixed || citations == nullptr) return step;
  const ReferenceEntry* entry = citations->find(n, k);
  if (entry == nullptr || entry->code != step.code) return step;
  step.line = entry->line_number;
  step.rest = std::string(entry->rest);
  for (std::string_view line : entry->continuations) step.continuations.emplace_back(line);
  return step;
}

// The steps of a chain of forms, each neighbouring pair one step.
void add_chain(const CodeTable& table1, const Citations* citations, const std::vector<int>& chain,
               std::vector<ExplanationStep>& steps) {
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    steps.push_back(step_of(table1, citations, chain[i], chain[i + 1]));
  }
}

struct Choice {
  int a = -1;
  int b = -1;
};

// The referenced non-implication a, b of kind `kind` that gives the
// fewest steps from a to n, then a, b itself, then from k to b; the first
// such in the order of a, then b.
Choice nearest_non_implication(const CodeTable& table1, const std::vector<int>& to_n,
                               const std::vector<int>& from_k, char kind) {
  Choice best;
  int best_total = std::numeric_limits<int>::max();
  int forms = static_cast<int>(table1.size());
  for (int a = 0; a < forms; ++a) {
    if (to_n[a] < 0 || to_n[a] + 1 >= best_total) continue;
    const std::vector<char>& row = table1[a];
    for (int b = 0; b < forms; ++b) {
      if (row[b] != kind || from_k[b] < 0) continue;
      int total = to_n[a] + 1 + from_k[b];
      if (total < best_total) {
        best_total = total;
        best = {a, b};
      }
    }
  }
  return best;
}

void explain_implication(const CodeTable& table1, const ImplicationGraph& graph,
                         const Citations* citations, Explanation& e) {
  if (e.n == e.k) {
    e.steps.push_back(step_of(table1, citations, e.n, e.k));
    return;
  }
  add_chain(table1, citations, shortest_chain(graph, steps_to(graph, e.k), e.n), e.steps);
}

void explain_non_implication(const CodeTable& table1, const ImplicationGraph& graph,
                             const Citations* citations, Explanation& e) {
  char kind = is_zf_non_implication(e.code) ? code::kNotZf : code::kNotZf0;
  std::vector<int> to_n = steps_to(graph, e.n);
  Choice choice = nearest_non_implication(table1, to_n, steps_from(graph, e.k), kind);
  if (choice.a < 0) return;
  add_chain(table1, citations, shortest_chain(graph, to_n, choice.a), e.steps);
  e.steps.push_back(step_of(table1, citations, choice.a, choice.b));
  add_chain(table1, citations, shortest_chain(graph, steps_to(graph, choice.b), e.k), e.steps);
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
  e.length = static_cast<int>(e.steps.size());
  drop_repeated_steps(e.steps);
  return e;
}

std::string citation_text(const ExplanationStep& step) {
  std::string text = step.rest;
  for (const std::string& line : step.continuations) text += "\n" + line;
  return text;
}
