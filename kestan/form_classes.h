#ifndef KESTAN_FORM_CLASSES_H_
#define KESTAN_FORM_CLASSES_H_

// Classes of equivalent forms (each implies the other in table 1), each
// named by its smallest form.

#include <vector>

#include "common/tables.h"

// Form p implies form q: code "1" or "2".
bool implies(const CodeTable& table1, int p, int q);

// Form p and form q imply each other.
bool equivalent(const CodeTable& table1, int p, int q);

// For each of `forms` (ascending), the smallest of `forms` equivalent to
// it, at the same position.
std::vector<int> class_names(const CodeTable& table1, const std::vector<int>& forms);

// Every form 0 to last.
std::vector<int> all_forms(const CodeTable& table1);

#endif  // KESTAN_FORM_CLASSES_H_
