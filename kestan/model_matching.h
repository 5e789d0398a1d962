#ifndef KESTAN_MODEL_MATCHING_H_
#define KESTAN_MODEL_MATCHING_H_

// Item 7's matching of one model entry against requested forms: a form is
// true in a model when a form stated true there implies it (form 0 always),
// false when it implies a form stated false there (form 1 always).

#include <cstdint>
#include <vector>

#include "common/tables.h"
#include "kestan/model_file.h"

using Forms = std::vector<int16_t>;

// Drops from the true list every form that another one implies, and from
// the false list every form that implies another one; of equal or
// equivalent forms the first stays.
void reduce_entry(const CodeTable& table1, ModelEntry& entry);

// Every requested TRUE form is true in the (reduced) entry and every
// requested FALSE form false.
bool matches(const CodeTable& table1, const ModelEntry& entry, const Forms& wanted_true,
             const Forms& wanted_false);

#endif  // KESTAN_MODEL_MATCHING_H_
