/*
 * Checks FinalClosure in two ways: small tables with answers worked out by hand, and generated or
 * random tables on which it must agree with literal_sweep. The comparisons go through
 * expect_as_the_literal_sweep, which runs both on the same start and compares verdicts, classes
 * and codes. Seeds are fixed, so a failure comes back on the next run, and the trace text tells
 * which table it was.
 */
#include "closure/final_closure.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "closure/testing/generated_shapes.h"
#include "closure/testing/literal_sweep.h"
#include "closure/testing/random_start.h"
#include "common/codes.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

using Class = FinalClosure::Class;

// Overwrites whatever stands in column 0, row 1 and the diagonal, so no seed survives there. The
// table needs at least two rows, as row 1 is written even for the smallest.
CodeTable with_fixed_entries(CodeTable table1) {
  for (size_t x = 0; x < table1.size(); ++x)
    table1[x][0] = table1[1][x] = table1[x][x] = code::kImplies;
  return table1;
}

Class class_of(char c) {
  if (is_implication(c)) return Class::implied;
  if (is_zf_non_implication(c)) return Class::not_zf;
  if (is_zf0_non_implication(c)) return Class::not_zf0;
  if (c == code::kOpen) return Class::open;
  return Class::unknown;
}

// The literal sweep's verdict on `start`: whether it ends in a Problem,
// and otherwise its table 1, which the closure must give pair by pair.
void expect_as_the_literal_sweep(const CodeTable& start, const std::string& trace) {
  // The sweep writes its result into its arguments, so it gets a copy and the closure still sees
  // the untouched start.
  CodeTable table1 = start;
  NumberTable table2(start.size(), std::vector<int16_t>(start.size(), 0));
  bool problem = literal_sweep(table1, table2).has_value();
  FinalClosure closure(start);
  ASSERT_EQ(closure.consistent(), !problem) << trace;
  bool contradicted = false;
  for (int x = 0; x < closure.forms(); ++x) {
    for (int y = 0; y < closure.forms(); ++y) {
      // Gathered even when the sweep met a Problem, since the last check needs at least one
      // contradicted seed in that case and none otherwise.
      contradicted = contradicted || closure.contradicted(x, y);
      // A sweep that stopped at a Problem leaves its table part-way, so there is no final code to
      // compare with.
      if (problem) continue;
      char literal = table1[static_cast<size_t>(x)][static_cast<size_t>(y)];
      ASSERT_EQ(closure.final_class(x, y), class_of(literal)) << trace << " at " << x << ", " << y;
      ASSERT_EQ(closure.final_code(x, y), literal) << trace << " at " << x << ", " << y;
    }
  }
  EXPECT_EQ(contradicted, problem) << trace;
}

TEST(FinalClosure, ClassesOfTheWorkedExample) {
  // 2 implies 3, 3 implies 4, 4 does not imply 2 in ZF^0, 2 to 4 open.
  FinalClosure closure(
      with_fixed_entries(code_table({"00000", "00000", "00017", "00001", "00500"})));
  EXPECT_TRUE(closure.consistent());
  EXPECT_EQ(closure.final_class(2, 4), Class::implied);
  // The chain 2 -> 3 -> 4 settles the pair, but its starting code is "7" and not "1", hence the
  // derived code.
  EXPECT_EQ(closure.final_code(2, 4), code::kDerivedImplies);
  EXPECT_EQ(closure.final_class(4, 2), Class::not_zf0);
  EXPECT_EQ(closure.final_code(4, 2), code::kNotZf0);
  // The seed (4, 2) reaches this pair: 4 implies 0 through column 0, and 1 implies 2 through row
  // 1.
  EXPECT_EQ(closure.final_code(0, 1), code::kDerivedNotZf0);
  EXPECT_EQ(closure.final_class(3, 2), Class::unknown);
  EXPECT_TRUE(closure.implied(1, 4));
  EXPECT_FALSE(closure.implied(4, 3));
}

TEST(FinalClosure, ComponentsAreFormsThatImplyOneAnother) {
  // 2 and 3 imply each other, 3 implies 4; 4 does not imply 3 in ZF.
  FinalClosure closure(
      with_fixed_entries(code_table({"00000", "00000", "00010", "00101", "00030"})));
  EXPECT_EQ(closure.component(2), closure.component(3));
  EXPECT_NE(closure.component(3), closure.component(4));
  // A component chains only to components of lower numbers.
  EXPECT_LT(closure.component(4), closure.component(3));
  // Form 0 implies only itself while 4 implies 0, so 0 must be numbered before 4.
  EXPECT_LT(closure.component(0), closure.component(4));
  // From the seed (4, 3): 2 implies 3, so 4 cannot imply 2 either. The next line uses the same
  // seed with 4 -> 0.
  EXPECT_EQ(closure.final_code(4, 2), code::kDerivedNotZf);
  EXPECT_EQ(closure.final_code(0, 3), code::kDerivedNotZf);
  EXPECT_TRUE(closure.consistent());
}

TEST(FinalClosure, ContradictedSeedsAreThoseAChainJoins) {
  // 2 implies 3, 3 implies 4; 2 does not imply 4 in ZF, 4 not 2 in ZF^0.
  FinalClosure closure(
      with_fixed_entries(code_table({"00000", "00000", "00013", "00001", "00500"})));
  EXPECT_FALSE(closure.consistent());
  EXPECT_TRUE(closure.contradicted(2, 4));
  // A seed as well, but 4 chains only to 0 and itself, so nothing joins it to 2.
  EXPECT_FALSE(closure.contradicted(4, 2));
  // Implied, yet its starting code is "1", and only seeds can be contradicted.
  EXPECT_FALSE(closure.contradicted(2, 3));
}

ReferenceOptions generated(OrderShape shape, int last, double equivalent, double shortcuts,
                           double non_implications, int contradictions, uint64_t seed) {
  ReferenceOptions o = shaped_file(shape, last, equivalent, shortcuts, non_implications, seed);
  o.contradictions = contradictions;
  return o;
}

TEST(FinalClosure, MatchesTheLiteralSweepOnGeneratedFiles) {
  uint64_t seed = 100;
  for (OrderShape shape : {OrderShape::sparse, OrderShape::layered, OrderShape::chain}) {
    // The repeated 0 gives two different consistent files per size, because the seed advances with
    // every file.
    for (int contradictions : {0, 0, 1, 3}) {
      for (int last : {5, 17, 40, 70, 130}) {
        ReferenceOptions o = generated(shape, last, 0.2, 1.0, 1.5, contradictions, seed++);
        expect_as_the_literal_sweep(generate_reference(o).table1, "seed " + std::to_string(o.seed));
      }
    }
  }
}

TEST(FinalClosure, MatchesTheLiteralSweepOnRandomTables) {
  std::mt19937 random(11);
  // A plain remainder gives the same numbers with every standard library, which
  // std::uniform_int_distribution does not promise.
  auto below = [&](unsigned k) { return static_cast<unsigned>(random() % k); };
  for (int i = 0; i < 3000; ++i) {
    size_t n = 2 + below(12);
    unsigned implications = below(40);
    // Each bound adds to the one before, so they never decrease: draws of 20, 5, 0 and 15 give 20,
    // 25, 25 and 40.
    unsigned zf = implications + below(12);
    unsigned zf0 = zf + below(12);
    unsigned open = zf0 + below(30);
    CodeTable start = random_start(random, n, implications, zf, zf0, open);
    expect_as_the_literal_sweep(with_fixed_entries(start), "table " + std::to_string(i));
  }
}

}  // namespace
