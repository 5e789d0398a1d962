/*
 * Checks the closure sweep from several sides. Small tables worked out by hand run through both
 * closure_sweep and literal_sweep. Generated and random tables then compare the two with each
 * other, and the generated ones also with closure_of and explanation_fault, which judge the result
 * without replaying the sweep. The last tests run the whole program on a generated file and expect
 * the tables or the report that literal_sweep gives. Both sweeps write into their arguments, so
 * each call gets its own copy of the starting table and a table 2 of zeros.
 */
#include "closure/sweep.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tabfill/tabfill.h"
#include "closure/testing/closure_rules.h"
#include "closure/testing/literal_sweep.h"
#include "closure/testing/random_start.h"
#include "common/codes.h"
#include "common/fixed_entries.h"
#include "common/table_file.h"
#include "common/testing/transcript.h"
#include "tools/reference_generator.h"

namespace {

using SweepFunction = std::optional<Problem> (*)(CodeTable&, NumberTable&);

// A sweep with the name that failure messages print, since one test body runs for both.
struct Implementation {
  const char* name;
  SweepFunction sweep;
};

// The hand-written expectations apply to the literal sweep too, so it is itself tested before it
// serves as the measure for the fast one.
const Implementation kImplementations[] = {{"fast", closure_sweep}, {"literal", literal_sweep}};

// The rules that meet a contradiction first in some table with the fixed
// entries in.
const std::set<Rule> kRulesMetFirst = {
    Rule::zf_non_implication_on_to_implied_form,
    Rule::zf0_non_implication_on_to_implied_form,
    Rule::zf_non_implication_back_to_implying_form,
    Rule::zf0_non_implication_back_to_implying_form,
    Rule::non_implication_between_implied_and_implying_forms,
};

// Table 2 as closure_sweep requires it at the start: square, of table 1's size, and all 0.
NumberTable zeros(size_t n) { return NumberTable(n, std::vector<int16_t>(n, 0)); }

// Takes its argument by value, so the caller's table stays as it was. The fixed entries put "1" on
// the diagonal, in row 1 and in column 0, over whatever code stood there; tests can therefore
// write "0" in those places.
CodeTable with_fixed_entries(CodeTable table1) {
  put_fixed_entries(table1);
  return table1;
}

// Form 2 implies 3, 3 implies 4, 4 does not imply 2 in ZF^0, and whether 2
// implies 4 is open.
CodeTable open_question_example() {
  // The string at index n is the row of form n and the character at index k is its column: the "7"
  // ending "00017" is the open question whether 2 implies 4.
  return with_fixed_entries(code_table({"00000", "00000", "00017", "00001", "00500"}));
}

TEST(ClosureSweep, DerivesAChainWithAnOpenQuestionAndItsIntermediateForms) {
  for (const Implementation& impl : kImplementations) {
    CodeTable table1 = open_question_example();
    NumberTable table2 = zeros(5);
    EXPECT_EQ(impl.sweep(table1, table2), std::nullopt) << impl.name;
    // The open "7" at row 2, column 4 turns into "2", because 2 implies 3 and 3 implies 4. The "5"
    // at row 4, column 2 spreads as "6": 4 implies 0, so 0 does not imply 2, and 1 implies 2, so
    // neither 0 nor 4 implies 1.
    EXPECT_EQ(table1, code_table({"16600", "11111", "10112", "10011", "16501"})) << impl.name;
    // Each derived entry names the form it went through: 3 for 2 to 4, 4 for 0 to 2, and 2 for
    // both 0 to 1 and 4 to 1. Given and fixed entries keep 0.
    EXPECT_EQ(
        table2,
        number_table(
            {{0, 2, 4, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 0}, {0, 2, 0, 0, 0}}))
        << impl.name;
  }
}

TEST(ClosureSweep, ReportsANonImplicationAgainstAChainOfImplications) {
  for (const Implementation& impl : kImplementations) {
    // Row 2 says both that 2 implies 3 and that 2 does not imply 4 in ZF, while row 3 says that 3
    // implies 4.
    CodeTable table1 =
        with_fixed_entries(code_table({"00000", "00000", "00013", "00001", "00000"}));
    NumberTable table2 = zeros(5);
    std::optional<Problem> problem = impl.sweep(table1, table2);
    ASSERT_TRUE(problem) << impl.name;
    // The diagonal entry "2 implies 2" is enough to meet it: with m = 2, m' = 3 and e = 4, the
    // rule would write that 3 does not imply 4, where the table holds a "1". The sweep stops
    // there, before it reaches the entry "2 implies 3".
    EXPECT_EQ(problem->rule, Rule::zf_non_implication_on_to_implied_form) << impl.name;
    EXPECT_EQ(problem_report(*problem),
              "\nProblem:     2 does not imply    4 but    2 implies    3\n"
              " and    3 implies    4")
        << impl.name;
  }
}

TEST(ClosureSweep, PassesANonImplicationOnToTheFormsThatImplyItsFirstForm) {
  // Form 2 does not imply form 1 in ZF; form 2 implies form 0.
  for (const Implementation& impl : kImplementations) {
    // Since 2 implies 0 and does not imply 1, form 0 cannot imply 1 either; row 0 gets a "4" in
    // column 1, through form 2. Whether 0 implies 2 does not follow, so that entry stays "0".
    CodeTable table1 = with_fixed_entries(code_table({"000", "000", "030"}));
    NumberTable table2 = zeros(3);
    EXPECT_EQ(impl.sweep(table1, table2), std::nullopt) << impl.name;
    EXPECT_EQ(table1, code_table({"140", "111", "131"})) << impl.name;
    EXPECT_EQ(table2, number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}})) << impl.name;
  }
}

// A starting table with the two tables a complete sweep must leave; none of these cases may end in
// a contradiction.
struct EdgeCase {
  const char* name;
  CodeTable start;  // fixed entries still to be put in
  CodeTable table1;
  NumberTable table2;
};

TEST(ClosureSweep, EdgeCases) {
  // In the fourth case the "5" at row 0, column 3 becomes "4" through form 2, because 2 implies 0
  // and does not imply 3 in ZF. In the fifth, 2 and 3 imply each other, so the "5" at row 3,
  // column 1 gives row 2 a "6" there, through form 3.
  const EdgeCase cases[] = {
      {"fixed entries alone derive nothing", code_table({"0000", "0000", "0000", "0000"}),
       code_table({"1000", "1111", "1010", "1001"}), zeros(4)},
      {"codes replaced by the fixed entries contradict nothing",
       code_table({"0000", "3000", "5000", "0007"}), code_table({"1000", "1111", "1010", "1001"}),
       zeros(4)},
      {"an open question becomes an implication where one follows, and stays open elsewhere",
       code_table({"00000", "00000", "00017", "00001", "00700"}),
       code_table({"10000", "11111", "10112", "10011", "10701"}),
       number_table(
           {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}})},
      {"a ZF^0 non-implication gives way to a ZF one that follows",
       code_table({"0005", "0000", "0003", "0000"}), code_table({"1404", "1111", "1413", "1001"}),
       number_table({{0, 3, 0, 2}, {0, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}})},
      {"equivalent forms share their non-implications",
       code_table({"0000", "0000", "0001", "0510"}), code_table({"1600", "1111", "1611", "1511"}),
       number_table({{0, 3, 0, 0}, {0, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}})},
  };
  for (const EdgeCase& c : cases) {
    for (const Implementation& impl : kImplementations) {
      // Copied anew for each implementation, because the sweep before it has already written its
      // derived codes into its own copy.
      CodeTable table1 = with_fixed_entries(c.start);
      NumberTable table2 = zeros(table1.size());
      EXPECT_EQ(impl.sweep(table1, table2), std::nullopt) << c.name << ", " << impl.name;
      EXPECT_EQ(table1, c.table1) << c.name << ", " << impl.name;
      EXPECT_EQ(table2, c.table2) << c.name << ", " << impl.name;
    }
  }
}

TEST(ProblemReport, NamesSixFormsOrEight) {
  // Mixes numbers of one, two and three digits, including 0 and 999, to pin the padding: shorter
  // numbers are filled with blanks on the left. The text must also end without a newline.
  EXPECT_EQ(problem_report(
                Problem{Rule::zf_non_implication_back_to_implying_form, {12, 345, 6, 7, 999, 0}}),
            "\nProblem:    12 does not imply  345 but    6 implies    7\n"
            " and  999 implies    0");
  // The last rule goes through two intermediate forms at once, so its report needs a third
  // implication and with it a seventh and eighth form.
  EXPECT_EQ(problem_report(Problem{Rule::non_implication_between_implied_and_implying_forms,
                                   {1, 2, 3, 4, 5, 6, 7, 8}}),
            "\nProblem:     1 does not imply    2 but    3 implies    4\n"
            " and    5 implies    6 and    7 implies    8");
}

// Sets what the corpus and the whole-run tests vary and fills in the rest; sparse files get more
// non-implications and a lower `listed` than the other shapes. Callers may still change single
// fields of the result.
ReferenceOptions options(OrderShape shape, int last, double equivalent, int contradictions,
                         uint64_t seed) {
  ReferenceOptions o;
  o.shape = shape;
  o.last = last;
  o.equivalent = equivalent;
  o.contradictions = contradictions;
  o.seed = seed;
  o.shortcuts = 0.3;
  o.non_implications = shape == OrderShape::sparse ? 1.5 : 0.6;
  o.open_questions = 0.5;
  o.listed = shape == OrderShape::sparse ? 0.9 : 1.0;
  return o;
}

// Generated files of every shape: small ones in numbers, for the
// contradictions and the ways forms are equivalent, and a few dense ones of
// up to two hundred forms.
std::vector<ReferenceOptions> corpus() {
  std::vector<ReferenceOptions> out;
  // Raised for every set of options, so within the corpus the seed alone identifies the failing
  // one.
  uint64_t seed = 1;
  for (OrderShape shape : {OrderShape::sparse, OrderShape::layered, OrderShape::chain}) {
    for (double equivalent : {0.0, 0.25}) {
      for (int contradictions : {0, 1, 3}) {
        for (int i = 0; i < 20; ++i) {
          // `last` runs from 8 to 65 in steps of 3.
          out.push_back(options(shape, 8 + 3 * i, equivalent, contradictions, seed++));
        }
      }
      out.push_back(options(shape, 60, equivalent, 0, seed++));
      out.push_back(options(shape, 90, equivalent, 1, seed++));
    }
  }
  ReferenceOptions dense = options(OrderShape::layered, 150, 0.1, 0, seed++);
  dense.layers = 3;
  out.push_back(dense);
  ReferenceOptions deep = options(OrderShape::layered, 200, 0.0, 0, seed++);
  deep.layers = 6;
  deep.layer_density = 0.1;
  out.push_back(deep);
  ReferenceOptions crowded = options(OrderShape::chain, 150, 0.0, 0, seed++);
  crowded.shortcuts = 3;
  out.push_back(crowded);
  out.push_back(options(OrderShape::chain, 200, 0.15, 0, seed++));
  out.push_back(options(OrderShape::chain, 200, 0.15, 2, seed++));
  out.push_back(options(OrderShape::sparse, 200, 0.1, 0, seed++));
  out.push_back(options(OrderShape::sparse, 200, 0.1, 2, seed++));
  return out;
}

// Text for the failure trace. The shape appears as its enum number, and fields such as `shortcuts`
// and `layers` are left out; the seed leads back to the entry in corpus().
std::string describe(const ReferenceOptions& o) {
  return "shape " + std::to_string(static_cast<int>(o.shape)) + ", last " + std::to_string(o.last) +
         ", equivalent " + std::to_string(o.equivalent) + ", contradictions " +
         std::to_string(o.contradictions) + ", seed " + std::to_string(o.seed);
}

TEST(ClosureSweep, MatchesTheLiteralSweepOnGeneratedFiles) {
  std::set<Rule> rules;
  int consistent = 0;
  for (const ReferenceOptions& o : corpus()) {
    GeneratedReference g = generate_reference(o);
    CodeTable fast_im = g.table1;
    CodeTable literal_im = g.table1;
    NumberTable fast_r1 = zeros(g.table1.size());
    NumberTable literal_r1 = zeros(g.table1.size());
    std::optional<Problem> fast = closure_sweep(fast_im, fast_r1);
    std::optional<Problem> literal = literal_sweep(literal_im, literal_r1);
    SCOPED_TRACE(describe(o));
    Closure closure = closure_of(g.table1);
    // The literal sweep is held against the independent closure first and the fast sweep against
    // the literal one after that, so the first failure shows which of them is off. Both flags must
    // agree before the problems are dereferenced below.
    ASSERT_EQ(literal.has_value(), closure.contradiction);
    ASSERT_EQ(fast.has_value(), literal.has_value());
    if (literal) {
      EXPECT_EQ(fast->rule, literal->rule);
      EXPECT_EQ(fast->forms, literal->forms);
      rules.insert(literal->rule);
      // After a contradiction the tables hold only part of the sweep's work, so just the rule and
      // the forms are compared.
      continue;
    }
    ++consistent;
    ASSERT_EQ(literal_im, closure.table1);
    // closure_of gives no intermediate forms, so table 2 is checked by whether it explains the
    // derived entries.
    ASSERT_EQ(explanation_fault(literal_im, literal_r1), std::nullopt);
    ASSERT_EQ(fast_im, literal_im);
    ASSERT_EQ(fast_r1, literal_r1);
  }
  // The corpus reaches the rules that meet contradictions first, and many
  // complete sweeps. (With "1" on the diagonal, implication through the
  // first form, implication through both forms and non-implication from
  // the implied form never meet one first: the passes of the same entry, or
  // of an earlier diagonal entry, meet the contradiction before them.)
  EXPECT_EQ(rules, kRulesMetFirst);
  // Of the 379 sets of options, 131 ask for no contradictions, so the bound leaves room while
  // still catching a corpus that hardly ever completes a sweep.
  EXPECT_GT(consistent, 80);
}

// Tables of random codes, with the fixed entries in, contradict themselves
// in every way and in every order.
TEST(ClosureSweep, MatchesTheLiteralSweepOnRandomTables) {
  std::mt19937 random(7);
  // Uses the remainder rather than a standard distribution, whose results may differ between
  // libraries; the engine's own sequence for seed 7 is fixed by the standard.
  auto below = [&](unsigned k) { return static_cast<unsigned>(random() % k); };
  std::set<Rule> rules;
  for (int i = 0; i < 10000; ++i) {
    size_t n = 4 + below(9);
    // The four limits are running totals, each at least as large as the one before and the last at
    // most 96. Drawing each in its own statement also fixes the order of the draws, which function
    // arguments would not.
    unsigned implications = below(40);
    unsigned zf = implications + below(15);
    unsigned zf0 = zf + below(15);
    unsigned open = zf0 + below(30);
    CodeTable start = with_fixed_entries(random_start(random, n, implications, zf, zf0, open));
    CodeTable fast_im = start;
    CodeTable literal_im = start;
    NumberTable fast_r1 = zeros(n);
    NumberTable literal_r1 = zeros(n);
    std::optional<Problem> fast = closure_sweep(fast_im, fast_r1);
    std::optional<Problem> literal = literal_sweep(literal_im, literal_r1);
    ASSERT_EQ(fast.has_value(), literal.has_value()) << i;
    if (literal) {
      ASSERT_EQ(fast->rule, literal->rule) << i;
      ASSERT_EQ(fast->forms, literal->forms) << i;
      rules.insert(literal->rule);
    } else {
      ASSERT_EQ(fast_im, literal_im) << i;
      ASSERT_EQ(fast_r1, literal_r1) << i;
    }
  }
  // Equality fails in both directions: when a listed rule is never met first, and when an unlisted
  // one is.
  EXPECT_EQ(rules, kRulesMetFirst);
}

TEST(ClosureSweep, WholeRunOnAGeneratedFileWritesTheLiteralTables) {
  GeneratedReference g = generate_reference(options(OrderShape::layered, 150, 0.2, 0, 77));
  CodeTable table1 = g.table1;
  NumberTable table2 = zeros(table1.size());
  // The expected tables come from the generator's table 1, while the program gets only the text,
  // so reading the file is tested along with the sweep.
  ASSERT_EQ(literal_sweep(table1, table2), std::nullopt);
  RunResult run = run_program(
      [](std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
        return run_tabfill(in, screen, folder);
      },
      "y\n", {{"rfb1.tex", g.text}});
  // The contradictory run below ends with the same status, so the screen and the files have to
  // tell the two outcomes apart.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.screen.find("\nThe largest form number in rfb1.tex is 150\n"), std::string::npos);
  EXPECT_EQ(run.screen.find("There are two rows"), std::string::npos);
  // Compares the complete set of files: the input must be unchanged, and an extra file left in the
  // folder would fail the test.
  EXPECT_EQ(run.files, with({{"rfb1.tex", g.text}},
                            table_pair(format_code_table(table1), format_number_table(table2))));
}

TEST(ClosureSweep, WholeRunOnAContradictoryFileReportsTheLiteralProblem) {
  GeneratedReference g = generate_reference(options(OrderShape::chain, 80, 0.2, 2, 78));
  CodeTable table1 = g.table1;
  NumberTable table2 = zeros(table1.size());
  std::optional<Problem> problem = literal_sweep(table1, table2);
  ASSERT_TRUE(problem);
  RunResult run = run_program(
      [](std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
        return run_tabfill(in, screen, folder);
      },
      "y\n", {{"rfb1.tex", g.text}});
  EXPECT_EQ(run.status, 1);
  std::string report = problem_report(*problem);
  // Without this check a shorter screen would make the unsigned subtraction below wrap round, and
  // substr would throw instead of the test failing cleanly.
  ASSERT_GE(run.screen.size(), report.size());
  // The report has to be the very last output, with nothing printed after it.
  EXPECT_EQ(run.screen.substr(run.screen.size() - report.size()), report);
  // A contradiction must leave no tables behind: the folder holds the input file alone.
  EXPECT_EQ(run.files, (Files{{"rfb1.tex", g.text}}));
}

}  // namespace
