// On generated reference files that tabfill reads through to its sweep:
// --check reports a contradiction exactly when tabfill ends in a Problem
// report, and every chain it reports is a chain of the file's stored "1"
// lines and fixed entries, one of the shortest.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "check/check.h"
#include "closure/final_closure.h"
#include "tabfill/tabfill.h"
#include "tabfill/tabfill_command.h"
#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/reference_entries.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

constexpr int kNoChain = std::numeric_limits<int>::max() / 4;

// Steps of the shortest chain of "1" entries between every two forms.
std::vector<std::vector<int>> chain_lengths(const CodeTable& table1) {
  std::size_t n = table1.size();
  std::vector<std::vector<int>> d(n, std::vector<int>(n, kNoChain));
  for (std::size_t x = 0; x < n; ++x) {
    for (std::size_t y = 0; y < n; ++y)
      d[x][y] = x == y ? 0 : table1[x][y] == code::kImplies ? 1 : kNoChain;
  }
  for (std::size_t m = 0; m < n; ++m) {
    for (std::size_t x = 0; x < n; ++x) {
      for (std::size_t y = 0; y < n; ++y) d[x][y] = std::min(d[x][y], d[x][m] + d[m][y]);
    }
  }
  return d;
}

// The line of the last entry that gives each pair a referenced code, as
// tabfill stores it, fixed entries left out.
std::map<std::pair<int, int>, int> stored_lines(const std::string& text) {
  std::map<std::pair<int, int>, int> lines;
  for (const ReferenceEntry& e : reference_entries(text)) {
    if (is_referenced(e.code) && !is_fixed_entry(e.row, e.col))
      lines[{e.row, e.col}] = e.line_number;
  }
  return lines;
}

std::string run(const std::vector<std::string>& args, const std::string& input,
                const std::string& text) {
  Program program = [&args](std::istream& in, std::ostream& out,
                            const std::filesystem::path& folder) {
    std::ostringstream err;
    return run_tabfill_command(args, in, out, err, folder);
  };
  return run_program(program, input, {{"rfb1.tex", text}}).screen;
}

std::vector<ReferenceOptions> generated_files() {
  std::vector<ReferenceOptions> out;
  std::uint64_t seed = 100;
  for (OrderShape shape : {OrderShape::sparse, OrderShape::layered, OrderShape::chain}) {
    for (int contradictions : {0, 1, 3, 12}) {
      for (double equivalent : {0.0, 0.2}) {
        ReferenceOptions o;
        o.last = 40;
        o.shape = shape;
        o.equivalent = equivalent;
        o.shortcuts = 0.4;
        o.listed = 0.9;
        o.contradictions = contradictions;
        o.seed = seed++;
        out.push_back(o);
      }
    }
  }
  return out;
}

TEST(CheckProperty, ContradictionsExactlyWhenTheSweepFindsAProblem) {
  for (const ReferenceOptions& options : generated_files()) {
    SCOPED_TRACE("seed " + std::to_string(options.seed));
    GeneratedReference file = generate_reference(options);
    std::string dialogue = run({}, "y\n", file.text);
    ASSERT_NE(dialogue.find("Calculating book1 and book2"), std::string::npos) << dialogue;
    bool problem = dialogue.find("\nProblem:") != std::string::npos;
    std::string check = run({"--check"}, "", file.text);
    EXPECT_EQ(check.find("contradicted") != std::string::npos, problem) << check;
    if (options.contradictions > 0) {
      EXPECT_TRUE(problem);
    }
  }
}

// The forms of a step note, "A implies B" after an optional "fixed: ".
std::pair<int, int> step_of(const Diagnostic& note) {
  int a = -1, b = -1;
  const char* format = note.line == 0 ? "fixed: %d implies %d" : "%d implies %d";
  EXPECT_EQ(std::sscanf(note.text.c_str(), format, &a, &b), 2) << note.text;
  return {a, b};
}

TEST(CheckProperty, EveryContradictionHasAShortestChainOfStoredLines) {
  for (const ReferenceOptions& options : generated_files()) {
    SCOPED_TRACE("seed " + std::to_string(options.seed));
    GeneratedReference file = generate_reference(options);
    ReadReference read = read_reference(file.text);
    ASSERT_EQ(read.table1, file.table1);
    std::vector<std::vector<int>> lengths = chain_lengths(file.table1);
    std::map<std::pair<int, int>, int> stored = stored_lines(file.text);
    std::map<int, std::pair<int, int>> pair_at_line;
    for (const auto& [pair, line] : stored) pair_at_line[line] = pair;

    // Every stored non-implication that a chain joins, at its line.
    std::map<int, std::pair<int, int>> expected;
    for (const auto& [pair, line] : stored) {
      auto [a, b] = pair;
      if (is_non_implication(file.table1[a][b]) && lengths[a][b] < kNoChain) expected[line] = pair;
    }
    FinalClosure closure(read.table1);
    ChainFinder finder(read.table1);
    std::map<int, std::pair<int, int>> reported;
    for (const DiagnosticGroup& group : contradictions(read, closure, finder)) {
      auto [a, b] = pair_at_line.at(group.head.line);
      reported[group.head.line] = {a, b};
      int at = a;
      for (const Diagnostic& note : group.notes) {
        auto [from, to] = step_of(note);
        EXPECT_EQ(from, at);
        if (note.line == 0) {
          EXPECT_TRUE(is_fixed_entry(from, to));
        } else {
          EXPECT_EQ(pair_at_line.at(note.line), std::pair(from, to));
          EXPECT_EQ(file.table1[from][to], code::kImplies);
        }
        at = to;
      }
      EXPECT_EQ(at, b);
      EXPECT_EQ(static_cast<int>(group.notes.size()), lengths[a][b]);
    }
    EXPECT_EQ(reported, expected);
  }
}

}  // namespace
