#ifndef KESTAN_COMMANDS_MODELS_COMMAND_H_
#define KESTAN_COMMANDS_MODELS_COMMAND_H_

// kestan models: the models in which given forms are true and others false,
// or the referenced non-implications that no model shows.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "kestan/command_context.h"

struct ModelsArguments {
  std::string true_list;
  std::string false_list;
  bool missing = false;
  bool json = false;
};

CLI::App* add_models_command(CLI::App& app, ModelsArguments& arguments);
int run_models_command(const ModelsArguments& arguments, const CommandContext& context);

// The answer to a question: a heading that repeats it, then the names.
std::string models_text(const std::vector<int>& true_forms, const std::vector<int>& false_forms,
                        const std::vector<std::string>& names);
nlohmann::ordered_json models_json(const std::vector<std::string>& names);

// The referenced non-implications that no model shows, one to a line.
std::string missing_text(const CodeTable& table1, const std::vector<std::pair<int, int>>& missing);
nlohmann::ordered_json missing_json(const std::vector<std::pair<int, int>>& missing);

#endif  // KESTAN_COMMANDS_MODELS_COMMAND_H_
