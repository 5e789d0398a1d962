#ifndef TABFILL_CHECK_MODE_H_
#define TABFILL_CHECK_MODE_H_

// tabfill --check [FILE]: the diagnostics of one reference file.

#include <CLI/CLI.hpp>

#include <cstddef>

#include "tabfill/mode_table.h"

// --max-errors and --redundant.
ModeRun add_check_options(CLI::App& app, CLI::Option* flag);

// At most one FILE.
const char* refuse_check_files(std::size_t count);

#endif  // TABFILL_CHECK_MODE_H_
