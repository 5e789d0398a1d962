#ifndef COMMON_COMMAND_LINE_H_
#define COMMON_COMMAND_LINE_H_

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Exit statuses of the command-line modes.
constexpr int kExitSuccess = 0;
constexpr int kExitDataFailed = 1;
constexpr int kExitWrongArguments = 2;

// The arguments after the program name, as main gets them.
std::vector<std::string> arguments_of(int argc, char** argv);

// The names of `app` and the commands above it, "kestan why" for instance,
// as its usage line shows them; empty for none.
std::string command_path(const CLI::App* app);

// Checks for the arguments that are numbers: digits only (a form number, a
// count), and few enough of them to be held.
CLI::Validator whole_number();

// Writes what is wrong, "kestan: MESSAGE", and where to read more,
// "Run 'kestan why --help' for more.", to `err`; returns the status for a
// wrong argument. `command` is the program or the command of it whose
// arguments were wrong.
int refuse_wrong_argument(const CLI::App& command, std::string_view message, std::ostream& err);

// Parses `args` into `app`. Nothing when the command is to run; otherwise
// the status to end with: 0 after --help (the help on `out`), 2 after any
// wrong argument (what is wrong on `err`, as refuse_wrong_argument writes it).
std::optional<int> parse_arguments(CLI::App& app, const std::vector<std::string>& args,
                                   std::ostream& out, std::ostream& err);

// A command's status once its output is flushed: when the output could not
// be written in full (a file-size limit, a full disk), one error line on
// `err` and status 1. A reader that has gone (a closed pipe) ends the
// command quietly, as Unix tools end, also with status 1.
int with_output_written(int status, std::ostream& out, std::ostream& err,
                        const std::string& program);

#endif  // COMMON_COMMAND_LINE_H_
