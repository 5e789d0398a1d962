/*
 * Finds the forms that hold every word given and prints them in the order search_forms returns.
 * The tables supply the last form number, and forms.tex supplies the names and statements. One
 * loop builds the text and the JSON side by side, and the flag decides at the end which of them is
 * written.
 */
#include "kestan/commands/search_command.h"

#include "common/command_line.h"
#include "kestan/form_texts.h"
#include "kestan/json_output.h"

CLI::App* add_search_command(CLI::App& app, SearchArguments& arguments) {
  CLI::App* search = app.add_subcommand("search", "The forms whose words include every word given");
  search->footer(
      "A form's words are its number and the words of its name and statement in\n"
      "forms.tex: TeX's control sequences and braces left out, case folded, each\n"
      "run of letters and digits a word (so \"well ordered\" finds \"Well-Ordered\").\n"
      "Prints \"N  NAME\" lines, the forms with every word in their name first, then\n"
      "by number; exits with 1 when no form is found.");
  search->add_option("WORDS", arguments.words, "The words to find")->required();
  search->add_flag("--json", arguments.json, "Print one JSON document");
  return search;
}

int run_search_command(const SearchArguments& arguments, const CommandContext& context) {
  std::optional<Database> db = load_tables_of(context);
  if (!db) return kExitDataFailed;
  FormTexts texts = read_form_texts(context.folder, context.err);
  std::vector<int> found = search_forms(texts, db->last, arguments.words);
  nlohmann::ordered_json forms = nlohmann::ordered_json::array();
  std::string text;
  for (int form : found) {
    const FormText* own = find_text(texts, form);
    text += std::to_string(form);
    // A form may have no text at all, or a text with an empty name; either way its line is the
    // number alone.
    if (own && !own->name.empty()) text += "  " + own->name;
    text += "\n";
    // Each inner pair starts with a string, so the JSON library reads the braces as an object, not
    // as nested arrays.
    forms.push_back({{"n", form},
                     {"name", text_or_null(own, &FormText::name)},
                     {"statement", text_or_null(own, &FormText::statement)}});
  }
  if (wants_json(arguments.json, context)) {
    nlohmann::ordered_json doc;
    doc["forms"] = std::move(forms);
    context.out << json_text(doc);
  } else {
    context.out << text;
  }
  // The empty result is printed before this, so --json gives a valid document even with status 1.
  return found.empty() ? kExitDataFailed : kExitSuccess;
}
