#ifndef KESTAN_COMMANDS_WHY_COMMAND_H_
#define KESTAN_COMMANDS_WHY_COMMAND_H_

// kestan why N K: what table 1 says about "form N implies form K" and its
// shortest explanation from the referenced entries.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>

#include "kestan/command_context.h"
#include "kestan/explanation.h"
#include "kestan/form_texts.h"

struct WhyArguments {
  int n = 0;
  int k = 0;
  bool json = false;
};

CLI::App* add_why_command(CLI::App& app, WhyArguments& arguments);
int run_why_command(const WhyArguments& arguments, const CommandContext& context);

// The answer as text: the names of both forms when `texts` has them, item
// 2's sentence, then one line per step with its reference as readable text.
std::string why_text(const Explanation& e, const FormTexts& texts);

// The answer as one JSON document, the references' lines as written.
nlohmann::ordered_json why_json(const Explanation& e, const FormTexts& texts);

// The warning for tables older than rfb1.tex; empty when they are not.
std::string stale_warning(const Explanation& e);

#endif  // KESTAN_COMMANDS_WHY_COMMAND_H_
