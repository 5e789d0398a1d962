#ifndef KESTAN_COMMANDS_SITE_COMMAND_H_
#define KESTAN_COMMANDS_SITE_COMMAND_H_

// kestan site DIR: the database of the data folder as a static web site in
// DIR, to open from the disk or put on any web server.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

#include "kestan/command_context.h"

struct SiteArguments {
  std::string dir;
  bool force = false;
};

CLI::App* add_site_command(CLI::App& app, SiteArguments& arguments);

// Writes the site; DIR is taken relative to the folder kestan was started
// in, which --dir does not change. Returns the exit
// status: 0 written, 1 the data cannot be read or a file cannot be
// written, 2 DIR may not be written to (the data folder itself, or a folder
// with files of its own without --force).
int run_site_command(const SiteArguments& arguments, const CommandContext& context);

#endif  // KESTAN_COMMANDS_SITE_COMMAND_H_
