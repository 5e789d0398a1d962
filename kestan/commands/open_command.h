#ifndef KESTAN_COMMANDS_OPEN_COMMAND_H_
#define KESTAN_COMMANDS_OPEN_COMMAND_H_

// kestan open [N]: the unknown pairs of classes of equivalent forms, most
// wanted first.

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "kestan/command_context.h"
#include "kestan/most_wanted.h"

struct OpenArguments {
  std::optional<int> form;
  std::optional<int> limit;
  bool all = false;
  bool json = false;
};

CLI::App* add_open_command(CLI::App& app, OpenArguments& arguments);
int run_open_command(const OpenArguments& arguments, const CommandContext& context);

// How many of the ranked pairs are shown: 20 unless told otherwise.
constexpr int kOpenPairsShown = 20;

// The pairs shown (those `wanted` holds) as a table under a heading that
// tells how many there are in all; `form` as asked.
std::string open_text(const WantedPairs& wanted, std::optional<int> form);

// The pairs shown as one JSON document.
nlohmann::ordered_json open_json(const WantedPairs& wanted);

#endif  // KESTAN_COMMANDS_OPEN_COMMAND_H_
