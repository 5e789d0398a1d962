#include "kestan/commands.h"

#include <CLI/CLI.hpp>

#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "common/command_line.h"
#include "common/version.h"
#include "kestan/command_context.h"
#include "kestan/commands/command_table.h"

namespace {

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
  // The options of kestan itself are taken before the command's name or after it.
  app.fallthrough();
  app.require_subcommand(0, 1);
  std::string dir;
  bool json = false, version = false;
  app.add_option("--dir", dir, "Read the data files from DIR instead of the current folder")
      ->type_name("DIR");
  app.add_flag("--json", json, "Print one JSON document, for the commands that can");
  app.add_flag("--version", version, "Print the version and exit");
  std::vector<std::pair<const CLI::App*, CommandRunner>> commands;
  for (const KestanCommand& row : kestan_commands()) {
    CommandRunner run;
    const CLI::App* subcommand = row.add(app, run);
    commands.emplace_back(subcommand, std::move(run));
  }

  if (std::optional<std::string> word = unknown_command(app, args)) {
    return refuse_wrong_argument(app, "no command " + *word, err);
  }
  if (std::optional<int> status = parse_arguments(app, args, out, err)) return *status;
  if (version) {
    out << "kestan " << kToolkitVersion << "\n";
    return kExitSuccess;
  }
  if (app.get_subcommands().empty())
    return refuse_wrong_argument(app, "a command is required", err);

  const CLI::App* command = app.get_subcommands().front();
  CommandContext context{out, err, dir.empty() ? folder : folder / dir, folder, *command, json};
  if (json && command->get_option_no_throw("--json") == nullptr) {
    return refuse_argument(context, "--json: " + command->get_name() + " prints no JSON document");
  }
  if (!std::filesystem::is_directory(context.folder)) {
    return refuse_argument(context, "--dir: no folder " + dir);
  }
  try {
    for (const auto& [subcommand, run] : commands) {
      if (subcommand == command) return run(context);
    }
  } catch (const std::bad_alloc&) {
    // The table rows say where memory ran out; anywhere else the command
    // ends here, with a text that takes no memory of its own.
    err << "kestan: error: out of memory\n";
    return kExitDataFailed;
  }
  return kExitWrongArguments;
}
