#ifndef KESTAN_COMMANDS_COMMAND_TABLE_H_
#define KESTAN_COMMANDS_COMMAND_TABLE_H_

// The commands of kestan's command-line mode, one row each. A command is a
// file of its own here with its arguments, the function that adds its
// subcommand with those arguments bound, and the function that runs it once
// they are parsed; its row in command_table.cpp names the three.

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <span>

#include "kestan/command_context.h"

// A command whose arguments are parsed, ready to run: the exit status.
using CommandRunner = std::function<int(const CommandContext&)>;

struct KestanCommand {
  // Adds the subcommand to `app` with arguments of its own, and sets `run`
  // to the command that reads them.
  CLI::App* (*add)(CLI::App& app, CommandRunner& run);
};

// The row of a command with the `Arguments` that `add` binds and `run` reads.
template <typename Arguments, CLI::App* (*add)(CLI::App&, Arguments&),
          int (*run)(const Arguments&, const CommandContext&)>
constexpr KestanCommand command_row() {
  return {[](CLI::App& app, CommandRunner& runner) {
    auto arguments = std::make_shared<Arguments>();
    CLI::App* subcommand = add(app, *arguments);
    runner = [arguments](const CommandContext& context) { return run(*arguments, context); };
    return subcommand;
  }};
}

// The commands in the order of the usage.
std::span<const KestanCommand> kestan_commands();

#endif  // KESTAN_COMMANDS_COMMAND_TABLE_H_
