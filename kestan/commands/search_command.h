#ifndef KESTAN_COMMANDS_SEARCH_COMMAND_H_
#define KESTAN_COMMANDS_SEARCH_COMMAND_H_

// kestan search WORDS...: the forms whose number, name and statement hold
// every word asked for.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "kestan/command_context.h"

struct SearchArguments {
  std::vector<std::string> words;
  bool json = false;
};

CLI::App* add_search_command(CLI::App& app, SearchArguments& arguments);
int run_search_command(const SearchArguments& arguments, const CommandContext& context);

#endif  // KESTAN_COMMANDS_SEARCH_COMMAND_H_
