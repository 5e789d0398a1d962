#include "check/check_diagnostics.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

const char* severity_word(Severity severity) {
  switch (severity) {
    case Severity::error:
      return "error";
    case Severity::warning:
      return "warning";
    case Severity::note:
      return "note";
  }
  return "note";
}

void print(std::string_view file, const Diagnostic& d, Counts& counts, std::ostream& out) {
  out << file;
  if (d.line > 0) out << ':' << d.line;
  out << ": " << severity_word(d.severity) << ": " << d.text << '\n';
  switch (d.severity) {
    case Severity::error:
      ++counts.errors;
      break;
    case Severity::warning:
      ++counts.warnings;
      break;
    case Severity::note:
      ++counts.notes;
      break;
  }
}

std::string counted(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The lines of the chains, the line in most chains first, then by line.
void print_ranking(std::string_view file, const std::vector<const DiagnosticGroup*>& contradictions,
                   std::ostream& out) {
  std::map<int, int> chains_of_line;
  for (const DiagnosticGroup* group : contradictions) {
    for (int line : group->chain_lines) ++chains_of_line[line];
  }
  std::vector<std::pair<int, int>> ranked(chains_of_line.begin(), chains_of_line.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  out << "Lines in the most contradiction chains:\n";
  for (const auto& [line, chains] : ranked) {
    out << file << ':' << line << ": " << counted(chains, "chain") << '\n';
  }
}

}  // namespace

DiagnosticGroup single(int line, Severity severity, std::string text) {
  DiagnosticGroup group;
  group.head = Diagnostic{line, severity, std::move(text)};
  return group;
}

Counts print_diagnostics(std::string_view file, std::vector<DiagnosticGroup> groups,
                         std::optional<int> max_errors, std::ostream& out) {
  std::stable_sort(
      groups.begin(), groups.end(),
      [](const DiagnosticGroup& a, const DiagnosticGroup& b) { return a.head.line < b.head.line; });
  Counts counts;
  std::vector<const DiagnosticGroup*> contradictions;
  for (const DiagnosticGroup& group : groups) {
    if (max_errors && counts.errors >= *max_errors && group.head.severity == Severity::error) {
      print(
          file,
          {0, Severity::note, "stopped after " + counted(*max_errors, "error") + " (--max-errors)"},
          counts, out);
      break;
    }
    print(file, group.head, counts, out);
    for (const Diagnostic& note : group.notes) print(file, note, counts, out);
    if (group.contradiction) contradictions.push_back(&group);
  }
  if (contradictions.size() > 1) print_ranking(file, contradictions, out);
  return counts;
}

std::string summary_line(const Counts& counts) {
  return counted(counts.errors, "error") + ", " + counted(counts.warnings, "warning") + ", " +
         counted(counts.notes, "note");
}
