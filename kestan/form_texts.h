#ifndef KESTAN_FORM_TEXTS_H_
#define KESTAN_FORM_TEXTS_H_

// The forms' names and statements from the data folder's forms.tex, as the
// commands and the site show them, and the search of them by words.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/forms_file.h"

struct FormText {
  std::string name;       // TeX, possibly empty
  std::string statement;  // TeX, lines joined by "\n"
};

// Form number to its text; the first entry of a form given twice.
using FormTexts = std::map<int, FormText>;

// The entries of a forms file with a form number (faulty ones kept as read).
FormTexts form_texts_of(const FormsFile& file);

// forms.tex of `folder`; empty when there is none, and empty after a warning
// on `err` when it is no regular file.
FormTexts read_form_texts(const std::filesystem::path& folder, std::ostream& err);

// The text of `form`, or null.
const FormText* find_text(const FormTexts& texts, int form);

// The forms among 0 to `last` whose words (their number, the words of their
// name and statement) include every word of `words`, words as tex_words
// splits them: those with every word in the name first, then by number.
// Nothing for a query without words.
std::vector<int> search_forms(const FormTexts& texts, int last,
                              const std::vector<std::string>& words);

#endif  // KESTAN_FORM_TEXTS_H_
