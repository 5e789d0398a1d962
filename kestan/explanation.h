#ifndef KESTAN_EXPLANATION_H_
#define KESTAN_EXPLANATION_H_

// The shortest explanation of one entry of table 1 from the referenced
// entries and the fixed entries: for an implication the shortest chain of
// direct implications from n to k; for a non-implication one referenced
// non-implication a, b of the entry's own kind ("3" for "3" and "4", "5" for
// "5" and "6"), the nearest as common/nearest_non_implication.h states it.
// Each step is cited by its line of rfb1.tex when the file is there.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/tables.h"
#include "kestan/command_data.h"

struct ExplanationStep {
  int n = 0;
  int k = 0;
  bool fixed = false;          // a fixed entry, which no line gives
  char code = code::kImplies;  // the referenced code, when not fixed
  // The citation, when rfb1.tex was read and gives the entry: its line, the
  // rest of that line after the code, and the "\+&" lines that continue it.
  std::optional<int> line;
  std::string rest;
  std::vector<std::string> continuations;
};

struct Explanation {
  int n = 0;
  int k = 0;
  char code = code::kUnknown;          // the entry of table 1 at n, k
  std::vector<ExplanationStep> steps;  // chain a to n, the entry a, b, chain k to b; each once
  // Steps of the explanation in all, a step that both chains take counted
  // each time: what "shortest" is measured by. 0 when there is none.
  int length = 0;
  bool cited = false;  // rfb1.tex was read
  // A referenced entry of table 1 that no line of rfb1.tex gives: the
  // tables are older than the file.
  std::optional<std::pair<int, int>> stale;
};

// What the explanation is of: the entry's code read as a statement.
enum class Status { implication, non_implication, unknown };
Status status_of(char code);

// `citations` may be null (no rfb1.tex). n and k must be forms of `table1`;
// `graph` is direct_implications(table1).
Explanation explain(const CodeTable& table1, const ImplicationGraph& graph,
                    const Citations* citations, int n, int k);

// The text of a cited step: the rest of its line and its continuation lines,
// one to a line.
std::string citation_text(const ExplanationStep& step);

#endif  // KESTAN_EXPLANATION_H_
