/*
 * Loads form names and statements into a map by form number and searches them by whole words.
 */
#include "kestan/form_texts.h"

#include <algorithm>
#include <set>

#include "common/regular_file.h"
#include "common/tex_text.h"

FormTexts form_texts_of(const FormsFile& file) {
  FormTexts texts;
  for (const FormsEntry& entry : file.entries) {
    // A negative number marks an entry without a form number. try_emplace leaves an earlier text
    // in place.
    if (entry.form >= 0) texts.try_emplace(entry.form, FormText{entry.name, entry.statement});
  }
  return texts;
}

FormTexts read_form_texts(const std::filesystem::path& folder, std::ostream& err) {
  FileText text = read_regular_file(folder / kFormsFile);
  if (text.status == OpenStatus::not_regular) {
    err << "kestan: warning: forms.tex is not a regular file: the forms are shown without names\n";
  }
  // Any other failure to open gives an empty map without a warning.
  if (text.status != OpenStatus::opened) return {};
  return form_texts_of(read_forms_file(text.bytes));
}

const FormText* find_text(const FormTexts& texts, int form) {
  auto it = texts.find(form);
  return it == texts.end() ? nullptr : &it->second;
}

std::vector<int> search_forms(const FormTexts& texts, int last,
                              const std::vector<std::string>& words) {
  // Sets keep the words sorted, which std::ranges::includes requires.
  std::set<std::string> wanted;
  for (const std::string& text : words) {
    for (std::string& word : tex_words(text)) wanted.insert(std::move(word));
  }
  // An empty set is included in every other, so without this return every form would match.
  if (wanted.empty()) return {};
  std::vector<int> in_name, elsewhere;
  for (int form = 0; form <= last; ++form) {
    const FormText* text = find_text(texts, form);
    std::vector<std::string> name_words = text ? tex_words(text->name) : std::vector<std::string>{};
    std::set<std::string> name(name_words.begin(), name_words.end());
    std::set<std::string> all = name;
    // The number is added to `all` but not to `name`, so a form without text can still be found by
    // its number, ranked after name matches.
    all.insert(std::to_string(form));
    if (text) {
      for (std::string& word : tex_words(text->statement)) all.insert(std::move(word));
    }
    bool found = std::ranges::includes(all, wanted);
    if (!found) continue;
    (std::ranges::includes(name, wanted) ? in_name : elsewhere).push_back(form);
  }
  // Each list is already ascending, so joining them keeps the order by number within each group.
  in_name.insert(in_name.end(), elsewhere.begin(), elsewhere.end());
  return in_name;
}
