#ifndef TABFILL_VERSION_MODE_H_
#define TABFILL_VERSION_MODE_H_

// tabfill --version: one line, "tabfill VERSION".

#include <CLI/CLI.hpp>

#include <cstddef>

#include "tabfill/mode_table.h"

ModeRun add_version_options(CLI::App& app, CLI::Option* flag);

// No FILE.
const char* refuse_version_files(std::size_t count);

#endif  // TABFILL_VERSION_MODE_H_
