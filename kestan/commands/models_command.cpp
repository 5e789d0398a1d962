/*
 * Answers two questions about the model file: in which models given forms are true and others
 * false, and which referenced non-implications no model shows. A run first checks the arguments
 * alone, then loads the tables and checks the form numbers against them, then reads the models.
 * From both it derives the truths of each model, on which either answer is based. The writers for
 * text and JSON only format a finished result.
 */
#include "kestan/commands/models_command.h"

#include "common/codes.h"
#include "common/command_line.h"
#include "kestan/form_facts.h"
#include "kestan/json_output.h"
#include "kestan/model_truths.h"

namespace {

// "form 4 is true", "forms 2, 3 are false".
std::string stated(const std::vector<int>& forms, const std::string& truth) {
  // Expects at least one form; models_text calls it only for lists that are not empty.
  std::string text = forms.size() == 1 ? "form " : "forms ";
  for (size_t i = 0; i < forms.size(); ++i) text += (i ? ", " : "") + std::to_string(forms[i]);
  return text + (forms.size() == 1 ? " is " : " are ") + truth;
}

std::optional<std::vector<int>> list_argument(const std::string& text) {
  // An empty text means that nothing is asked of this option and gives an empty list, while no
  // value at all means the text could not be read as a list. The caller refuses only the second.
  if (text.empty()) return std::vector<int>{};
  return parse_form_list(text);
}

}  // namespace

std::string models_text(const std::vector<int>& true_forms, const std::vector<int>& false_forms,
                        const std::vector<std::string>& names) {
  std::string text;
  // With no condition on either side each model qualifies, so the heading says so in place of an
  // empty condition. With 4 true and 2, 3 false it reads "models in which form 4 is true and forms
  // 2, 3 are false:".
  if (true_forms.empty() && false_forms.empty()) {
    text = "every model:\n";
  } else {
    text = "models in which ";
    if (!true_forms.empty()) text += stated(true_forms, "true");
    if (!true_forms.empty() && !false_forms.empty()) text += " and ";
    if (!false_forms.empty()) text += stated(false_forms, "false");
    text += ":\n";
  }
  if (names.empty()) return text + "  none\n";
  for (const std::string& name : names) text += "  " + name + "\n";
  return text;
}

nlohmann::ordered_json models_json(const std::vector<std::string>& names) {
  nlohmann::ordered_json doc;
  doc["models"] = names;
  return doc;
}

std::string missing_text(const CodeTable& table1, const std::vector<std::pair<int, int>>& missing) {
  std::string text =
      "referenced non-implications that no model shows: " + std::to_string(missing.size()) + "\n";
  for (const auto& [n, k] : missing) {
    // The table must be the one the pairs were found in. Pairs come with one of two codes, so one
    // that is not kNotZf is reported as ZF$^0$.
    text += "  form " + std::to_string(n) + " does not imply form " + std::to_string(k) +
            (table1[n][k] == code::kNotZf ? " in ZF\n" : " in ZF$^0$\n");
  }
  return text;
}

nlohmann::ordered_json missing_json(const std::vector<std::pair<int, int>>& missing) {
  // Starting from array() makes an empty result print as [] and not as null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // The nested braces become an object, {"n": 5, "k": 4} for instance, because each inner pair
  // starts with a string.
  for (const auto& [n, k] : missing) list.push_back({{"n", n}, {"k", k}});
  nlohmann::ordered_json doc;
  doc["missing"] = std::move(list);
  return doc;
}

CLI::App* add_models_command(CLI::App& app, ModelsArguments& arguments) {
  CLI::App* models =
      app.add_subcommand("models", "The models in which given forms are true and others false");
  models->footer(
      "Lists, in the order of the model file (models.tex, else models.dat), the\n"
      "models in which every form of --true is true and every form of --false is\n"
      "false: true where a form stated true there implies it (form 0 always), false\n"
      "where it implies a form stated false there (form 1 always). LIST is form\n"
      "numbers and ranges separated by commas, 3,4,12-15 for instance. --missing\n"
      "lists instead the referenced non-implications n, k (codes 3 and 5) for which\n"
      "no model has form n true and form k false.");
  // Both lists are kept as text and parsed in run_models_command, which can then quote the
  // argument as it was typed when it refuses it.
  models->add_option("--true", arguments.true_list, "Forms to be true")->type_name("LIST");
  models->add_option("--false", arguments.false_list, "Forms to be false")->type_name("LIST");
  models->add_flag("--missing", arguments.missing,
                   "The non-implications no model shows, not a question");
  models->add_flag("--json", arguments.json, "Print one JSON document");
  return models;
}

int run_models_command(const ModelsArguments& arguments, const CommandContext& context) {
  // Refused before anything is read, as --missing takes no conditions and would otherwise ignore
  // them silently.
  if (arguments.missing && !(arguments.true_list.empty() && arguments.false_list.empty())) {
    return refuse_argument(context, "--missing is not a question: no --true or --false with it");
  }
  // Both lists are parsed before the tables are loaded, so a mistyped list is reported as a wrong
  // argument even where the database cannot be read.
  std::optional<std::vector<int>> true_forms = list_argument(arguments.true_list);
  if (!true_forms)
    return refuse_argument(context, "--true: not a list of form numbers: " + arguments.true_list);
  std::optional<std::vector<int>> false_forms = list_argument(arguments.false_list);
  if (!false_forms)
    return refuse_argument(context, "--false: not a list of form numbers: " + arguments.false_list);
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  // The range of valid forms is known only from the database, so this check waits for it. It has
  // to come before models_where, which is given these numbers.
  for (const std::vector<int>* list : {&*true_forms, &*false_forms}) {
    if (std::optional<int> outside = first_form_outside(*db, *list)) {
      // The result is not needed, as the form is already known to be outside; the call leaves the
      // reporting to the same function that the form command uses.
      check_form(context, *db, *outside);
      return kExitWrongArguments;
    }
  }
  std::optional<std::vector<ModelEntry>> entries = read_models(context.folder, db->last);
  // Unlike in the form command, a missing model file ends the run, since neither question can be
  // answered without models.
  if (!entries) {
    context.err << "kestan: error: no model file (models.tex or models.dat) in the folder\n";
    return kExitDataFailed;
  }
  std::vector<ModelTruth> truths = model_truths(db->table1, *entries);
  if (arguments.missing) {
    std::vector<std::pair<int, int>> missing = missing_models(db->table1, truths);
    context.out << (wants_json(arguments.json, context) ? json_text(missing_json(missing))
                                                        : missing_text(db->table1, missing));
    return kExitSuccess;
  }
  // A question that no model answers is still a success: the text says "none" and the JSON holds
  // an empty list.
  std::vector<std::string> names = models_where(truths, *true_forms, *false_forms);
  context.out << (wants_json(arguments.json, context)
                      ? json_text(models_json(names))
                      : models_text(*true_forms, *false_forms, names));
  return kExitSuccess;
}
