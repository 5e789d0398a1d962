#include "common/command_line.h"

#include <algorithm>

std::vector<std::string> arguments_of(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::string command_path(const CLI::App* app) {
  if (app == nullptr) return "";
  std::string parent = command_path(app->get_parent());
  return parent.empty() ? app->get_name() : parent + " " + app->get_name();
}

std::optional<int> parse_arguments(CLI::App& app, const std::vector<std::string>& args,
                                   std::ostream& out, std::ostream& err) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << app.help();
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
  } catch (const CLI::ParseError& error) {
    // The usage of the subcommand that was being parsed, when there is one.
    const CLI::App* context = &app;
    for (const CLI::App* sub = &app; sub != nullptr;) {
      context = sub;
      std::vector<const CLI::App*> parsed =
          sub->get_subcommands([](const CLI::App* s) { return s->parsed(); });
      sub = parsed.empty() ? nullptr : parsed.front();
    }
    err << app.get_name() << ": " << error.what() << "\n"
        << context->help(command_path(context->get_parent()));
    return kExitWrongArguments;
  }
  return kExitSuccess;
}
