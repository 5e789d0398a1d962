#ifndef KESTAN_COMMANDS_REFS_COMMAND_H_
#define KESTAN_COMMANDS_REFS_COMMAND_H_

// kestan refs [TEXT]: the references of rfb1.tex and the entries each gives.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "kestan/command_context.h"
#include "kestan/references.h"

struct RefsArguments {
  std::string text;
  bool json = false;
};

CLI::App* add_refs_command(CLI::App& app, RefsArguments& arguments);
int run_refs_command(const RefsArguments& arguments, const CommandContext& context);

// "KEY" then one "  N,K code C  rfb1.tex:LINE" line per entry.
std::string refs_text(const std::vector<Reference>& references);

#endif  // KESTAN_COMMANDS_REFS_COMMAND_H_
