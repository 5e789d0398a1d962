/*
 * Traces the Problem a closure sweep stopped at back to a stored non-implication of the file, and
 * reports the contradiction there. The file's non-implications are the possible sources of a route
 * to the Problem's first two forms; the source found is handed to contradiction, and the Problem's
 * own words follow as the last note.
 */
#include "check/problem_diagnostic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/check.h"
#include "check/check_chains.h"
#include "common/codes.h"

std::string problem_text(const Problem& problem) {
  const std::vector<int>& f = problem.forms;
  if (f.size() < 2) return "";
  std::string text = std::to_string(f[0]) + " does not imply " + std::to_string(f[1]);
  // For 2, 4, 2, 3, 3, 4 the pair at i = 2 gives " but 2 implies 3" and the one at i = 4 " and 3
  // implies 4". A last form without a partner is left out.
  for (std::size_t i = 2; i + 1 < f.size(); i += 2) {
    text += (i == 2 ? " but " : " and ") + std::to_string(f[i]) + " implies " +
            std::to_string(f[i + 1]);
  }
  return text;
}

DiagnosticGroup problem_diagnostic(const ReadReference& read, const Problem& problem) {
  std::string stated = "the closure stops at: " + problem_text(problem);
  ChainFinder finder(read.table1);
  std::vector<FormPair> sources;
  for (char code : {code::kNotZf, code::kNotZf0}) {
    for (const auto& pair : stored_with(read, code)) sources.push_back(pair);
  }
  // The pair the Problem names does not imply in the sweep's table, so a
  // stored non-implication leads to it; and it implies there, so that
  // non-implication is contradicted.
  std::optional<NonImplicationRoute> route =
      problem.forms.size() < 2
          ? std::nullopt
          : non_implication_route(finder, sources, problem.forms[0], problem.forms[1], false);
  // Without two forms or a route there is no line to point to, so the error stands for the whole
  // file.
  if (!route) return single(0, Severity::error, "the entries contradict one another; " + stated);
  DiagnosticGroup group = contradiction(read, finder, route->source.first, route->source.second);
  group.notes.push_back({0, Severity::note, stated, Span{}});
  return group;
}
