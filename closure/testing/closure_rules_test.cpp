#include "closure/testing/closure_rules.h"

#include <gtest/gtest.h>

#include "common/testing/transcript.h"

namespace {

// The three-form example: form 2 does not imply form 1 in ZF, so form 0
// does not either, through form 2.
const CodeTable kStart = code_table({"100", "111", "131"});
const CodeTable kClosed = code_table({"140", "111", "131"});

TEST(ClosureRules, WorksOutTheClosureAndItsContradictions) {
  Closure closure = closure_of(kStart);
  EXPECT_FALSE(closure.contradiction);
  EXPECT_EQ(closure.table1, kClosed);
  // Form 2 implies form 0, which implies form 1, yet form 2 does not imply
  // form 1.
  EXPECT_TRUE(closure_of(code_table({"110", "111", "131"})).contradiction);
}

TEST(ClosureRules, FindsWhatTable2FailsToExplain) {
  EXPECT_EQ(explanation_fault(kClosed, number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}})),
            std::nullopt);
  EXPECT_NE(explanation_fault(kClosed, number_table({{0, 1, 0}, {0, 0, 0}, {0, 0, 0}})),
            std::nullopt);
  EXPECT_NE(explanation_fault(kClosed, number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 5}})),
            std::nullopt);
  // Forms 0 and 2 are equivalent, and each "4" is explained by the other's:
  // (0, 1) through 2 leads to (2, 1), and (2, 1) through 0 back to (0, 1).
  CodeTable circle = code_table({"141", "111", "141"});
  EXPECT_EQ(explanation_fault(circle, number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}})),
            "explanations that come back to an entry on the way");
}

}  // namespace
