#ifndef KESTAN_COMMANDS_FORM_COMMAND_H_
#define KESTAN_COMMANDS_FORM_COMMAND_H_

// kestan form N: everything table 1 and the model file say about one form.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>

#include "common/tables.h"
#include "kestan/command_context.h"
#include "kestan/form_facts.h"
#include "kestan/form_texts.h"

struct FormArguments {
  int form = 0;
  bool json = false;
};

CLI::App* add_form_command(CLI::App& app, FormArguments& arguments);
int run_form_command(const FormArguments& arguments, const CommandContext& context);

// The facts as text, one labelled list to a line (wrapped at 79 columns),
// forms equivalent to one another shown as one class ("4 = 8"), the form's
// own class on the first list only, after the form's name and statement
// (`text`, null when forms.tex has none) wrapped the same way. `has_models`:
// a model file was read.
std::string form_text(const CodeTable& table1, const FormFacts& facts, const FormText* text,
                      bool has_models);

// The facts as one JSON document; "name" and "statement" null without `text`.
nlohmann::ordered_json form_json(const FormFacts& facts, const FormText* text);

#endif  // KESTAN_COMMANDS_FORM_COMMAND_H_
