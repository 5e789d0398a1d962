#ifndef CLOSURE_TABLE2_REASONS_H_
#define CLOSURE_TABLE2_REASONS_H_

#include "closure/final_closure.h"
#include "common/tables.h"

// Whether `table1` is a starting table as the sweep is given one: square, of at
// least two forms, only "0" and the referenced codes, the fixed entries in.
bool fills_from_closure(const CodeTable& table1);

// Table 1 and table 2 exactly as the closure sweep leaves them, for a
// starting table whose final closure is consistent, found without
// rewriting an entry more often than its table 2 entry needs.
//
// Table 1 is the final closure. Of table 2, only the writes that decide an
// entry count: a "2" and a "4" keep the intermediate form of their first
// write, a "6" that of its last. Without contradictions the sweep's lists
// hold the implications known at that moment, which only the writes of
// "2" change; each step writes only where a cell's final code is not yet in
// place ("pending"), so the sweep is followed in its order over the pending
// cells alone, as bit sets by row and by column. A "6" written on a cell
// whose final code is "4", and the entries whose starting "5" ends as "4",
// decide nothing. Steps of the non-implication rules on a "5" write "6" again over every
// "6" they cover: those steps are kept with the number of "2" writes made
// before them and, after the sweep, passed over last first with the
// implications of their moment restored, each giving the "6" entries it
// covers that no later step covered their intermediate form.
//
// `table1` is the starting table `closure` was built from, one for which
// fills_from_closure holds, and `table2` all 0 of the same size;
// `closure.consistent()` must hold.
void fill_consistent_tables(const FinalClosure& closure, CodeTable& table1, NumberTable& table2);

#endif  // CLOSURE_TABLE2_REASONS_H_
