#ifndef KESTAN_COMMANDS_EXPORT_COMMAND_H_
#define KESTAN_COMMANDS_EXPORT_COMMAND_H_

// kestan export json|csv|dot [FORMS]: the database for other programs.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "kestan/command_context.h"

struct ExportArguments {
  std::string format;
  std::vector<std::string> forms;  // dot only: lists such as 2-40,45
  std::string svg;                 // dot only: draw this SVG file with Graphviz
};

CLI::App* add_export_command(CLI::App& app, ExportArguments& arguments);
int run_export_command(const ExportArguments& arguments, const CommandContext& context);

#endif  // KESTAN_COMMANDS_EXPORT_COMMAND_H_
