#ifndef CLOSURE_TESTING_CLOSURE_RULES_H_
#define CLOSURE_TESTING_CLOSURE_RULES_H_

#include <optional>
#include <string>

#include "common/tables.h"

// What the closure sweep must leave, worked out without it, for the tests
// and the fuzzers to check the sweep against.

struct Closure {
  CodeTable table1;            // table 1 from chains of implications
  bool contradiction = false;  // some pair both implied and not implied
};

// Table 1 as the chains of the starting table's "1" entries and its "3" and
// "5" entries between chains make it, whatever the order of a sweep.
Closure closure_of(const CodeTable& start);

// The first way table 2 fails to explain a derived entry of table 1 (an
// intermediate form that is no form, or an end, or that no reading proves,
// or explanations that come back to an entry on the way), or nothing.
std::optional<std::string> explanation_fault(const CodeTable& table1, const NumberTable& table2);

#endif  // CLOSURE_TESTING_CLOSURE_RULES_H_
