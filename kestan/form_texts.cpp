#include "kestan/form_texts.h"

#include "common/regular_file.h"

FormTexts form_texts_of(const FormsFile& file) {
  FormTexts texts;
  for (const FormsEntry& entry : file.entries) {
    if (entry.form >= 0) texts.try_emplace(entry.form, FormText{entry.name, entry.statement});
  }
  return texts;
}

FormTexts read_form_texts(const std::filesystem::path& folder, std::ostream& err) {
  FileText text = read_regular_file(folder / kFormsFile);
  if (text.status == OpenStatus::not_regular) {
    err << "kestan: warning: forms.tex is not a regular file: the forms are shown without names\n";
  }
  if (text.status != OpenStatus::opened) return {};
  return form_texts_of(read_forms_file(text.bytes));
}

const FormText* find_text(const FormTexts& texts, int form) {
  auto it = texts.find(form);
  return it == texts.end() ? nullptr : &it->second;
}
