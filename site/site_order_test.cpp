/*
 * Checks site_order against slow, direct definitions, on a sample database and a generated one.
 * table_of writes the files to a temporary folder and loads them from there; expect_order_of then
 * tests the result against the table. The steps build on each other: classes are confirmed first,
 * because the later checks of the order go by class_of.
 */
#include "site/site_order.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "common/codes.h"
#include "kestan/command_data.h"
#include "kestan/testing/command_fixture.h"
#include "site/testing/site_databases.h"

namespace {

CodeTable table_of(const Files& files) {
  TempFolder folder;
  folder.write(files);
  std::ostringstream err;
  // value() throws when nothing was loaded, which fails the test.
  return load_database(folder.path(), err).value().table1;
}

bool implies_or_same(const CodeTable& t, int a, int b) { return a == b || is_implication(t[a][b]); }

// The classes, the edges of the transitive reduction and the order, each
// against its definition counted out over all forms.
void expect_order_of(const CodeTable& t) {
  SiteOrder order = site_order(t);
  int forms = static_cast<int>(t.size());
  for (int a = 0; a < forms; ++a) {
    int smallest = a;
    // b runs down, so the last match kept is the smallest form equivalent to a.
    for (int b = a - 1; b >= 0; --b) {
      if (implies_or_same(t, a, b) && implies_or_same(t, b, a)) smallest = b;
    }
    ASSERT_EQ(order.class_of[a], smallest) << a;
  }
  std::vector<std::pair<int, int>> expected, edges;
  for (const DiagramNode& x : order.covers.nodes) {
    for (const DiagramNode& y : order.covers.nodes) {
      if (x.id == y.id || !implies_or_same(t, x.id, y.id)) continue;
      bool between = false;
      for (const DiagramNode& z : order.covers.nodes) {
        between = between || (z.id != x.id && z.id != y.id && implies_or_same(t, x.id, z.id) &&
                              implies_or_same(t, z.id, y.id));
      }
      if (!between) expected.emplace_back(x.id, y.id);
    }
  }
  // The expected pairs were gathered by x and then y in node order, and the lists are compared as
  // they stand, so the edges must come in that order too.
  for (const DiagramEdge& e : order.covers.edges) edges.emplace_back(e.from, e.to);
  EXPECT_EQ(edges, expected);
  ASSERT_EQ(static_cast<int>(order.forms.size()), forms);
  // With as many entries as forms, no place left at -1 means that every form stands in the order
  // exactly once.
  std::vector<int> place(forms, -1);
  for (int i = 0; i < forms; ++i) place[order.forms[i]] = i;
  for (int a = 0; a < forms; ++a) {
    ASSERT_GE(place[a], 0) << a;
    for (int b = 0; b < forms; ++b) {
      if (order.class_of[a] != order.class_of[b] && implies_or_same(t, a, b)) {
        EXPECT_LT(place[a], place[b]) << a << " implies " << b;
      }
    }
  }
  // Each class in one block, its forms ascending.
  std::map<int, int> ends;
  for (int i = 0; i < forms; ++i) {
    int c = order.class_of[order.forms[i]];
    if (ends.contains(c)) {
      // A form of a class seen before must come right after that class's last place, or the class
      // is split.
      EXPECT_EQ(ends[c], i - 1) << "class " << c;
      EXPECT_LT(order.forms[i - 1], order.forms[i]);
    }
    ends[c] = i;
  }
}

TEST(SiteOrder, ClassesCoversAndALinearExtensionOfTheSample) {
  expect_order_of(table_of(sample_database()));
}

TEST(SiteOrder, ClassesCoversAndALinearExtensionOfAGeneratedDatabase) {
  expect_order_of(table_of(generated_database(150)));
}

}  // namespace
