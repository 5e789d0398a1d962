/*
 * Starts fill_consistent_tables and a literal sweep from the same table and requires both result
 * tables to agree cell for cell. The starting tables come from a generator, one per shape, and
 * each is used twice, the second time with its "3" entries turned into "5". A separate test feeds
 * small handmade tables to fills_from_closure, the precondition checked before the comparison.
 */
#include "closure/table2_reasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "closure/testing/generated_shapes.h"
#include "closure/testing/literal_sweep.h"
#include "common/codes.h"
#include "common/fixed_entries.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

// Only "5" non-implications, so that every derived non-implication is a
// "6" and its reason comes from the last step that covers it.
CodeTable only_zf0(CodeTable table1) {
  for (std::vector<char>& row : table1)
    std::replace(row.begin(), row.end(), code::kNotZf, code::kNotZf0);
  return table1;
}

// A failed ASSERT leaves only this function, so the calling loop goes on to the next table;
// `trace` then tells which shape failed.
void expect_the_literal_tables(const CodeTable& start, const std::string& trace) {
  FinalClosure closure(start);
  ASSERT_TRUE(closure.consistent()) << trace;
  ASSERT_TRUE(fills_from_closure(start)) << trace;
  // The fill rewrites table 1 in place, so it gets a copy and `start` stays fresh for the literal
  // sweep.
  CodeTable table1 = start;
  NumberTable table2(start.size(), std::vector<int16_t>(start.size(), 0));
  fill_consistent_tables(closure, table1, table2);
  CodeTable literal_im = start;
  NumberTable literal_r1(start.size(), std::vector<int16_t>(start.size(), 0));
  ASSERT_EQ(literal_sweep(literal_im, literal_r1), std::nullopt) << trace;
  ASSERT_EQ(table1, literal_im) << trace;
  ASSERT_EQ(table2, literal_r1) << trace;
}

TEST(FillConsistentTables, MatchesTheLiteralSweepOnGeneratedFilesOfEveryShape) {
  for (const GeneratedShape& s : differential_shapes()) {
    CodeTable start = generate_reference(s.options).table1;
    std::string trace = std::string(s.name) + ", last " + std::to_string(s.options.last);
    expect_the_literal_tables(start, trace);
    expect_the_literal_tables(only_zf0(start), trace + ", every non-implication a 5");
  }
}

CodeTable fixed(CodeTable table1) {
  put_fixed_entries(table1);
  return table1;
}

TEST(FillsFromClosure, OnlyStartingTablesAsTheSweepIsGivenThem) {
  struct Case {
    const char* name;
    CodeTable table1;
    bool fills;
  };
  // Tables passed through fixed() can fail only by their other entries; the last four go in as
  // written. In the short row, the size test must come before the diagonal is read.
  const Case cases[] = {
      {"referenced codes and the fixed entries",
       fixed(code_table({"0357", "0000", "1030", "5701"})), true},
      {"a derived code", fixed(code_table({"0000", "0000", "0002", "0000"})), false},
      {"a character that is no code", fixed(code_table({"0000", "0000", "0000", "00x0"})), false},
      {"the diagonal without its 1", code_table({"1000", "1111", "1000", "1001"}), false},
      {"column 0 without its 1", code_table({"1000", "1111", "0010", "1001"}), false},
      {"a single form", code_table({"1"}), false},
      {"a row too short", {{'1', '0'}, {'1', '1'}, {'1'}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fills_from_closure(c.table1), c.fills) << c.name;
}

}  // namespace
