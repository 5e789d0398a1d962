/*
 * Wraps CLI11 for programs with subcommands: arguments go in as a list, and what comes back is
 * either nothing, meaning the command should run, or an exit status. parse_arguments sends help to
 * one stream and passes errors to refuse_wrong_argument, which names the command concerned through
 * command_path. with_output_written belongs at the end of a command, since it flushes the output
 * and may replace the status.
 */
#include "common/command_line.h"

#include <cerrno>

#include <algorithm>

std::vector<std::string> arguments_of(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the list is empty.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::string command_path(const CLI::App* app) {
  if (app == nullptr) return "";
  std::string parent = command_path(app->get_parent());
  return parent.empty() ? app->get_name() : parent + " " + app->get_name();
}

// An empty string tells CLI11 that the text is accepted. Nine digits at most keep the value within
// a 32-bit int; the length counts, so "0000000001" is refused.
CLI::Validator whole_number() {
  return CLI::Validator(
      [](std::string& text) {
        bool digits =
            !text.empty() && text.size() <= 9 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        return digits ? std::string() : "not a whole number: " + text;
      },
      "");
}

int refuse_wrong_argument(const CLI::App& command, std::string_view message, std::ostream& err) {
  const CLI::App* program = &command;
  while (program->get_parent() != nullptr) program = program->get_parent();
  err << program->get_name() << ": " << message << "\n"
      << "Run '" << command_path(&command) << " --help' for more.\n";
  return kExitWrongArguments;
}

std::optional<int> parse_arguments(CLI::App& app, const std::vector<std::string>& args,
                                   std::ostream& out, std::ostream& err) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // The two help requests derive from ParseError in CLI11, so they must be caught before it, or
  // --help would end as a wrong argument.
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
    // Goes down one level at a time to the deepest subcommand already parsed, so the hint names
    // that command; with none parsed it stays at the program.
    for (const CLI::App* sub = &app; sub != nullptr;) {
      context = sub;
      std::vector<const CLI::App*> parsed =
          sub->get_subcommands([](const CLI::App* s) { return s->parsed(); });
      sub = parsed.empty() ? nullptr : parsed.front();
    }
    return refuse_wrong_argument(*context, error.what(), err);
  }
  return kExitSuccess;
}

int with_output_written(int status, std::ostream& out, std::ostream& err,
                        const std::string& program) {
  // Cleared so that an EPIPE left by an earlier call cannot silence the message for a different
  // failure.
  errno = 0;
  out.flush();
  if (out) return status;
  if (errno != EPIPE) err << program << ": error: the output could not be written in full\n";
  return kExitDataFailed;
}
