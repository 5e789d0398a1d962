#ifndef CLOSURE_SWEEP_H_
#define CLOSURE_SWEEP_H_

#include <optional>
#include <string>
#include <vector>

#include "common/tables.h"

// The rules of the closure sweep. The sweep takes the entries of table 1
// row by row, each row from column 0; an entry "n implies k" (a "1") and an
// entry "n does not imply k" (a "3" or a "5") start the rules of their kind.
// A rule writes its derived code ("2", "4" or "6"), and the form it went
// through into table 2, where nothing is known yet ("0" or "7"); a ZF rule
// writes over a ZF^0 non-implication too, and the last two rules, started by
// a "5", write a "6" again. A rule meets a contradiction where the entry it
// would write holds the opposite: a non-implication where it would write an
// implication, or the other way round.
enum class Rule {
  // For an entry "n implies k": for every form m that implies n,
  // m implies k (through n);
  implication_through_first_form,
  // then for every pair of such an m and a form m' that k implies, in turn,
  // m implies m' (through k),
  implication_through_both_forms,
  // and, for every third form e: when m does not imply e in ZF, m' does not
  // imply e (through m);
  zf_non_implication_on_to_implied_form,
  // the same in ZF^0;
  zf0_non_implication_on_to_implied_form,
  // when e does not imply m' in ZF, e does not imply m (through m');
  zf_non_implication_back_to_implying_form,
  // the same in ZF^0.
  zf0_non_implication_back_to_implying_form,
  // For an entry "n does not imply k", in ZF or in ZF^0 as the entry says:
  // for every form m that n implies, m does not imply k (through n);
  non_implication_from_implied_form,
  // then for every pair of such an m and a form m' other than k that
  // implies k, m does not imply m' (through k).
  non_implication_between_implied_and_implying_forms,
};

// A contradiction met by the closure sweep: the rule that met it, and the
// forms its report names, in the order the report names them (six forms,
// eight for the last rule).
struct Problem {
  Rule rule = Rule::implication_through_first_form;
  std::vector<int> forms;
};

// The report printed for a contradiction: "\nProblem:  ..." on two lines,
// the second not ended.
std::string problem_report(const Problem& problem);

// Derives in one sweep every implication and non-implication that follows
// from table 1 (referenced codes and fixed entries only), writing derived
// codes into `table1` and their intermediate forms into `table2`. `table1` is square
// with the fixed entries in, `table2` of the same size and all 0. Returns the
// first contradiction met, in which case the tables hold part of the
// sweep's work and are not to be written.
std::optional<Problem> closure_sweep(CodeTable& table1, NumberTable& table2);

#endif  // CLOSURE_SWEEP_H_
