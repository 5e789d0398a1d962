#ifndef KESTAN_COMMAND_CONTEXT_H_
#define KESTAN_COMMAND_CONTEXT_H_

// What every command of kestan's command-line mode works with: its answer
// stream, its error stream, the data folder and its own usage, and the few
// checks that every command makes the same way.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kestan/command_data.h"

struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path folder;        // the data folder, --dir already applied
  std::filesystem::path start_folder;  // the folder kestan was started in, for files it writes
  const CLI::App& command;             // for the usage after a wrong argument
  bool json = false;                   // --json given before the command's name
};

// Whether the command is to print one JSON document: its own --json, or
// kestan's before the command's name.
inline bool wants_json(bool own_json, const CommandContext& context) {
  return own_json || context.json;
}

// Writes "kestan: MESSAGE" and "Run 'kestan COMMAND --help' for more." to
// the error stream; returns the status for a wrong argument.
int refuse_argument(const CommandContext& context, std::string_view message);

// The tables of the data folder; nothing (the reason written) when they
// cannot be read.
std::optional<Database> load_tables_of(const CommandContext& context);

// True when `form` is a form of the database; otherwise false after the
// refusal has been written.
bool check_form(const CommandContext& context, const Database& db, int form);

// A list of form numbers as typed: numbers separated by commas, each a
// single number or a range "2-40". Nothing when the text is not such a
// list; forms are checked against the database later. Every LIST of every
// command is read so.
std::optional<std::vector<int>> parse_form_list(std::string_view text);

// The forms of `list` that are not in the database, for the refusal: the
// first one, if any.
std::optional<int> first_form_outside(const Database& db, const std::vector<int>& list);

#endif  // KESTAN_COMMAND_CONTEXT_H_
