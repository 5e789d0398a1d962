#ifndef KESTAN_DATABASE_EXPORT_H_
#define KESTAN_DATABASE_EXPORT_H_

// The database in the formats other programs read: one JSON document with
// both tables and the models, and table 1 as CSV.

#include <string>
#include <vector>

#include "kestan/command_data.h"
#include "kestan/form_texts.h"
#include "kestan/model_file.h"
#include "kestan/references.h"

// {"last": L, "table1": ["1404...", ...], "table2": [[0, 3, ...], ...],
//  "models": [{"name": "M1", "true": [...], "false": [...]}, ...],
//  "forms": [{"n", "name", "statement"}, ...], "references": [{"key",
//  "entries": [{"n", "k", "code", "line"}, ...]}, ...]} on one line with a
// final line end: table 1 one string of codes per row, table 2 one array
// per row, the models in file order with their forms as the model file
// states them, the forms of the database that forms.tex gives, by number.
// Text that is not valid UTF-8 becomes U+FFFD.
std::string database_json(const Database& db, const std::vector<ModelEntry>& models,
                          const FormTexts& forms = {},
                          const std::vector<Reference>& references = {});

// Table 1 as a matrix (RFC 4180, CR LF): the form numbers as the header row
// and the first column, the corner cell empty.
std::string table1_csv(const CodeTable& table1);

#endif  // KESTAN_DATABASE_EXPORT_H_
