#include "kestan/commands/help_command.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/command_line.h"

CLI::App* add_help_command(CLI::App& app, HelpArguments& arguments) {
  CLI::App* help = app.add_subcommand("help", "Explain one command");
  help->add_option("COMMAND", arguments.command, "The command to explain");
  return help;
}

int run_help_command(const HelpArguments& arguments, const CommandContext& context) {
  // The usage is kestan's own, of the app above this command.
  const CLI::App& app = *context.command.get_parent();
  if (arguments.command.empty()) {
    // app.help() would show the help command's own help, as it is the one parsed.
    context.out << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
    return kExitSuccess;
  }
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (sub->get_name() == arguments.command) {
      context.out << sub->help(app.get_name());
      return kExitSuccess;
    }
  }
  // A word that names no command: what the commands are, rather than where to look.
  context.err << "kestan: no command " << arguments.command << "\nThe commands:\n";
  std::size_t width = 0;
  for (const CLI::App* sub : app.get_subcommands({}))
    width = std::max(width, sub->get_name().size());
  for (const CLI::App* sub : app.get_subcommands({})) {
    context.err << "  " << sub->get_name() << std::string(width - sub->get_name().size() + 2, ' ')
                << sub->get_description() << "\n";
  }
  return kExitWrongArguments;
}
