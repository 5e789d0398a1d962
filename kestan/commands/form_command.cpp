/*
 * Answers what the tables and the model file say about one form, as wrapped text or as JSON. A run
 * loads the tables, checks the form against them, gathers the facts and the form's TeX text, and
 * hands both to form_text or form_json. The text groups equivalent forms into classes and leaves
 * the form's own class out of the later lists, while the JSON passes the lists on as they were
 * gathered. Both writers only build their result; the run function does the reading and printing.
 */
#include "kestan/commands/form_command.h"

#include <algorithm>
#include <map>

#include "common/command_line.h"
#include "kestan/form_classes.h"
#include "kestan/json_output.h"
#include "kestan/model_file.h"

namespace {

// The column where items start. The longest label, "is not implied by (ZF^0 only):", takes 32
// columns with its indent and so keeps two blanks before its items.
constexpr size_t kLabelWidth = 34;
constexpr size_t kLineWidth = 79;

// A label and its items, the items wrapped under one another, separated by
// commas when `commas`.
std::string labelled(const std::string& label, const std::vector<std::string>& items,
                     bool commas = true) {
  std::string text = "  " + label;
  // resize pads a short label but would cut one longer than the column, so a new label has to fit
  // within kLabelWidth.
  text.resize(kLabelWidth, ' ');
  if (items.empty()) return text + "none\n";
  size_t column = kLabelWidth;
  for (size_t i = 0; i < items.size(); ++i) {
    // The comma belongs to the item, so it is counted in the width and cannot be pushed to the
    // next line alone.
    std::string item = items[i] + (commas && i + 1 < items.size() ? "," : "");
    // An item wraps only when something already stands on the line, so one too long for any line
    // is still printed once, without an empty line before it. With 78 columns used, "28" would
    // need 78 + 1 + 2 = 81, more than 79, and starts a new line.
    if (column > kLabelWidth && column + 1 + item.size() > kLineWidth) {
      text += "\n" + std::string(kLabelWidth, ' ');
      column = kLabelWidth;
    } else if (column > kLabelWidth) {
      text += " ";
      ++column;
    }
    text += item;
    column += item.size();
  }
  return text + "\n";
}

// The forms of a list grouped by their classes of equivalent forms, each
// class in the place of its smallest listed member: "4 = 8".
std::vector<std::string> as_classes(const std::vector<int>& forms, const std::vector<int>& names) {
  std::vector<std::string> items;
  // From a class's name to the place of its item in the list, so that a later member is added to
  // the item its class already has.
  std::map<int, size_t> item_of_class;
  for (int form : forms) {
    // items.size() is the index the new item is about to get, so the push_back below must come
    // straight after. With 4 and 8 in one class, the list 4, 6, 8 gives "4 = 8" and "6".
    auto [it, is_new] = item_of_class.try_emplace(names[form], items.size());
    if (is_new) {
      items.push_back(std::to_string(form));
    } else {
      items[it->second] += " = " + std::to_string(form);
    }
  }
  return items;
}

// set_difference needs both lists in ascending order; with unsorted lists forms could be kept or
// dropped wrongly.
std::vector<int> without(const std::vector<int>& forms, const std::vector<int>& dropped) {
  std::vector<int> kept;
  std::set_difference(forms.begin(), forms.end(), dropped.begin(), dropped.end(),
                      std::back_inserter(kept));
  return kept;
}

// The TeX text as words between blanks, for wrapping.
std::vector<std::string> blank_separated(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t\n", at)) != text.npos) {
    // After the last word find_first_of returns npos, which min turns into the end of the text.
    // Runs of blanks and line breaks yield no empty words.
    std::size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

std::string form_text(const CodeTable& table1, const FormFacts& f, const FormText* own,
                      bool has_models) {
  // Names are worked out for all forms, not just the listed ones, since as_classes looks them up
  // by form number.
  std::vector<int> names = class_names(table1, all_forms(table1));
  auto classes = [&](const std::vector<int>& forms) {
    return as_classes(without(forms, f.equivalent), names);
  };
  std::vector<std::string> equivalent;
  // These are listed one by one, separated by commas, as they all belong to one class anyway.
  for (int form : f.equivalent) equivalent.push_back(std::to_string(form));
  std::string text = "form " + std::to_string(f.form) + "\n";
  // An empty name gets no line at all, where an empty list of forms is printed as "none".
  if (own && !own->name.empty()) {
    text += labelled("name:", blank_separated(own->name), false);
  }
  if (own && !own->statement.empty()) {
    text += labelled("statement:", blank_separated(own->statement), false);
  }
  text += labelled("equivalent to:", equivalent);
  text += labelled("implies:", classes(f.implies));
  text += labelled("is implied by:", classes(f.implied_by));
  text += labelled("does not imply (ZF):", classes(f.not_implies_zf));
  text += labelled("does not imply (ZF^0 only):", classes(f.not_implies_zf0));
  text += labelled("is not implied by (ZF):", classes(f.not_implied_by_zf));
  text += labelled("is not implied by (ZF^0 only):", classes(f.not_implied_by_zf0));
  text += labelled("open questions with:", classes(f.open));
  text += labelled("unknown pairs with:", classes(f.unknown));
  // Without a model file the last two lists are replaced by this note, as "none" would claim that
  // models had been looked at.
  if (!has_models) return text + "  no model file (models.tex or models.dat) in the folder\n";
  text += labelled("true in:", f.true_in);
  text += labelled("false in:", f.false_in);
  return text;
}

// ordered_json keeps the order of insertion, so the order of these assignments is the order of the
// printed keys. A form without text gets null, one with an empty name gets "".
nlohmann::ordered_json form_json(const FormFacts& f, const FormText* text) {
  nlohmann::ordered_json doc;
  doc["form"] = f.form;
  doc["name"] = text_or_null(text, &FormText::name);
  doc["statement"] = text_or_null(text, &FormText::statement);
  doc["equivalent"] = f.equivalent;
  doc["implies"] = f.implies;
  doc["implied_by"] = f.implied_by;
  doc["not_implies_zf"] = f.not_implies_zf;
  doc["not_implies_zf0"] = f.not_implies_zf0;
  doc["not_implied_by_zf"] = f.not_implied_by_zf;
  doc["not_implied_by_zf0"] = f.not_implied_by_zf0;
  doc["open"] = f.open;
  doc["unknown"] = f.unknown;
  doc["true_in"] = f.true_in;
  doc["false_in"] = f.false_in;
  return doc;
}

// CLI11 writes the parsed values into arguments later, so the object must outlive the parse.
CLI::App* add_form_command(CLI::App& app, FormArguments& arguments) {
  CLI::App* form = app.add_subcommand("form", "Everything about form N");
  form->footer(
      "Prints the name and statement of N when forms.tex gives them, the forms\n"
      "equivalent to N, the forms it implies and that imply it,\n"
      "the non-implications each way (in ZF, and in ZF^0 only), the open questions\n"
      "and unknown pairs it is part of, and the models of the model file in which\n"
      "it is true and false. Forms equivalent to one another are shown as one\n"
      "class, \"4 = 8\"; with --json every list holds single forms.");
  // Only checks that N is a whole number; whether the database has such a form is known only after
  // loading, in run_form_command.
  form->add_option("N", arguments.form, "The form")->required()->check(whole_number());
  form->add_flag("--json", arguments.json, "Print one JSON document");
  return form;
}

int run_form_command(const FormArguments& arguments, const CommandContext& context) {
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  // Must come before form_facts, which is given the form to look up in the tables.
  if (!check_form(context, *db, arguments.form)) return kExitWrongArguments;
  std::optional<std::vector<ModelEntry>> models = read_models(context.folder, db->last);
  // A missing model file is no error here: the facts are worked out with an empty list, and
  // has_value tells form_text the difference.
  FormFacts facts =
      form_facts(db->table1, models.value_or(std::vector<ModelEntry>{}), arguments.form);
  FormTexts texts = read_form_texts(context.folder, context.err);
  const FormText* text = find_text(texts, arguments.form);
  context.out << (wants_json(arguments.json, context)
                      ? json_text(form_json(facts, text))
                      : form_text(db->table1, facts, text, models.has_value()));
  return kExitSuccess;
}
