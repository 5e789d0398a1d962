#include "kestan/commands.h"

#include <CLI/CLI.hpp>

#include <new>
#include <optional>

#include "common/command_line.h"
#include "kestan/command_context.h"
#include "kestan/commands/export_command.h"
#include "kestan/commands/form_command.h"
#include "kestan/commands/models_command.h"
#include "kestan/commands/open_command.h"
#include "kestan/commands/site_command.h"
#include "kestan/commands/why_command.h"

namespace {

struct HelpArguments {
  std::string command;
};

CLI::App* add_help_command(CLI::App& app, HelpArguments& arguments) {
  CLI::App* help = app.add_subcommand("help", "Explain one command");
  help->add_option("COMMAND", arguments.command, "The command to explain");
  return help;
}

int run_help_command(const CLI::App& app, const HelpArguments& arguments,
                     const CommandContext& context) {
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
  return refuse_argument(context, "no command " + arguments.command);
}

// The first word that is not an option or --dir's value, which CLI11 would
// otherwise report only as a missing command.
std::optional<std::string> unknown_command(const CLI::App& app,
                                           const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--dir") {
      ++i;
      continue;
    }
    if (args[i].starts_with("-")) continue;
    for (const CLI::App* sub : app.get_subcommands({})) {
      if (sub->get_name() == args[i]) return std::nullopt;
    }
    return args[i];
  }
  return std::nullopt;
}

}  // namespace

int run_kestan_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& folder) {
  CLI::App app(
      "Answers one question about the database of the current folder (book1, book2,\n"
      "rfb1.tex, models.tex or models.dat) and ends. Without a command kestan runs\n"
      "its menu.",
      "kestan");
  app.fallthrough();
  app.require_subcommand(1);
  std::string dir;
  app.add_option("--dir", dir, "Read the data files from DIR instead of the current folder")
      ->type_name("DIR");
  HelpArguments help_arguments;
  WhyArguments why_arguments;
  FormArguments form_arguments;
  OpenArguments open_arguments;
  ModelsArguments models_arguments;
  ExportArguments export_arguments;
  CLI::App* help = add_help_command(app, help_arguments);
  CLI::App* why = add_why_command(app, why_arguments);
  CLI::App* form = add_form_command(app, form_arguments);
  CLI::App* open = add_open_command(app, open_arguments);
  CLI::App* models = add_models_command(app, models_arguments);
  CLI::App* exporting = add_export_command(app, export_arguments);
  SiteArguments site_arguments;
  CLI::App* site = add_site_command(app, site_arguments);

  if (std::optional<std::string> word = unknown_command(app, args)) {
    return refuse_argument(CommandContext{out, err, folder, folder, app}, "no command " + *word);
  }
  if (std::optional<int> status = parse_arguments(app, args, out, err)) return *status;

  const CLI::App* command = app.get_subcommands().front();
  CommandContext context{out, err, dir.empty() ? folder : folder / dir, folder, *command};
  if (!std::filesystem::is_directory(context.folder)) {
    return refuse_argument(context, "--dir: no folder " + dir);
  }
  try {
    if (command == help)
      return run_help_command(app, help_arguments, CommandContext{out, err, folder, folder, app});
    if (command == why) return run_why_command(why_arguments, context);
    if (command == form) return run_form_command(form_arguments, context);
    if (command == open) return run_open_command(open_arguments, context);
    if (command == models) return run_models_command(models_arguments, context);
    if (command == exporting) return run_export_command(export_arguments, context);
    if (command == site) return run_site_command(site_arguments, context);
  } catch (const std::bad_alloc&) {
    // The table rows say where memory ran out; anywhere else the command
    // ends here, with a text that takes no memory of its own.
    err << "kestan: error: out of memory\n";
    return kExitDataFailed;
  }
  return kExitWrongArguments;
}
