#ifndef CHECK_FORMS_CHECK_H_
#define CHECK_FORMS_CHECK_H_

#include <optional>
#include <string_view>
#include <vector>

#include "check/check_diagnostics.h"
#include "common/forms_file.h"

// tabfill --check of forms.tex: its entries against one another and against
// the forms of rfb1.tex.

// The largest form of rfb1.tex's text as tabfill reads it; nothing when a
// form number has too many digits to be read.
std::optional<int> reference_reach(std::string_view reference_text);

// Every diagnostic of the forms file, unsorted. `reach`: the largest form of
// rfb1.tex when that file was read; without it the entries are not compared
// with its forms.
std::vector<DiagnosticGroup> forms_diagnostics(const FormsFile& file, std::optional<int> reach);

#endif  // CHECK_FORMS_CHECK_H_
