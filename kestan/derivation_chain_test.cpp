#include "kestan/derivation_chain.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "kestan/testing/entry_tables.h"

namespace {

TEST(DerivationChain, WalkGrowsTheSideOfEachRule) {
  // At (4,5) only the column rule through 6 holds, at (4,6) only the row
  // rule through 2; the lists are overwritten from their first position.
  Tables t = entry_tables(6, {{2, 3, '1'},
                              {3, 4, '1'},
                              {5, 6, '1'},
                              {2, 6, '3'},
                              {2, 4, '2', 3},
                              {4, 6, '4', 2},
                              {4, 5, '4', 6}});
  FormList row_side = {9, 9, 9};
  FormList column_side = {9};
  ASSERT_TRUE(walk_non_implication(t.table1, t.table2, 4, 5, row_side, column_side));
  EXPECT_EQ(row_side, (FormList{4, 2}));
  EXPECT_EQ(column_side, (FormList{5, 6}));
}

TEST(DerivationChain, ZfRulesComeBeforeZf0Rules) {
  // Form 3 backs both the row rule in ZF^0 and the column rule in ZF at
  // (2,4); the column rule in ZF is tried first.
  Tables t = entry_tables(5, {{2, 4, '6', 3}, {3, 2, '1'}, {3, 4, '5'}, {4, 3, '1'}, {2, 3, '3'}});
  FormList row_side, column_side;
  ASSERT_TRUE(walk_non_implication(t.table1, t.table2, 2, 4, row_side, column_side));
  EXPECT_EQ(row_side, (FormList{2}));
  EXPECT_EQ(column_side, (FormList{4, 3}));
}

TEST(DerivationChain, ExpansionKeepsTheOrderOfTheChain) {
  // (2,6) through 4, (2,4) through 3, (4,6) through 5: 2 3 4 5 6.
  Tables t = entry_tables(6, {{2, 6, '2', 4},
                              {2, 4, '2', 3},
                              {4, 6, '2', 5},
                              {2, 3, '1'},
                              {3, 4, '1'},
                              {4, 5, '1'},
                              {5, 6, '1'}});
  FormList forward = {2, 6};
  ASSERT_TRUE(expand_chain(t.table1, t.table2, ChainOrder::implies, forward));
  EXPECT_EQ(forward, (FormList{2, 3, 4, 5, 6}));
  // The same links read the other way: each form is implied by the next.
  FormList backward = {6, 2};
  ASSERT_TRUE(expand_chain(t.table1, t.table2, ChainOrder::implied_by, backward));
  EXPECT_EQ(backward, (FormList{6, 5, 4, 3, 2}));
}

// Tables that table 2 does not explain: the walk or the expansion gives
// up, in bounded work, and leaves nothing beyond the lists.
TEST(DerivationChain, BrokenTablesAreRefused) {
  struct Case {
    const char* what;
    Tables t;
    bool non_implication;
  };
  const Case cases[] = {
      {"no rule holds", entry_tables(3, {{2, 3, '4', 0}}), true},
      {"table 2 past the last form", entry_tables(3, {{2, 3, '4', 4}}), true},
      {"table 2 below form 0", entry_tables(3, {{2, 3, '4', -5}}), true},
      {"the walk comes back to a pair",
       entry_tables(4, {{2, 3, '4', 4}, {3, 4, '1'}, {2, 4, '4', 3}, {4, 3, '1'}}), true},
      {"an implication through itself", entry_tables(3, {{2, 3, '2', 3}}), false},
      {"two implications through each other", entry_tables(4, {{2, 3, '2', 4}, {2, 4, '2', 3}}),
       false},
      {"an intermediate form past the last", entry_tables(3, {{2, 3, '2', 7}}), false},
      {"a link that is no implication", entry_tables(3, {{2, 3, '2', 0}}), false},
  };
  for (const Case& c : cases) {
    FormList row_side, column_side;
    if (c.non_implication) {
      EXPECT_FALSE(walk_non_implication(c.t.table1, c.t.table2, 2, 3, row_side, column_side))
          << c.what;
    } else {
      FormList chain = {2, 3};
      EXPECT_FALSE(expand_chain(c.t.table1, c.t.table2, ChainOrder::implies, chain)) << c.what;
      EXPECT_EQ(chain, (FormList{2, 3})) << c.what;
    }
  }
}

}  // namespace
