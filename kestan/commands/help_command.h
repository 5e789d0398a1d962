#ifndef KESTAN_COMMANDS_HELP_COMMAND_H_
#define KESTAN_COMMANDS_HELP_COMMAND_H_

// kestan help [COMMAND]: the usage of kestan, or of one of its commands.

#include <CLI/CLI.hpp>

#include <string>

#include "kestan/command_context.h"

struct HelpArguments {
  std::string command;
};

CLI::App* add_help_command(CLI::App& app, HelpArguments& arguments);
int run_help_command(const HelpArguments& arguments, const CommandContext& context);

#endif  // KESTAN_COMMANDS_HELP_COMMAND_H_
