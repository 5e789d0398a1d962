#ifndef TABFILL_DIFF_MODE_H_
#define TABFILL_DIFF_MODE_H_

// tabfill --diff OLD [NEW]: what two versions of the reference file make of
// every pair.

#include <CLI/CLI.hpp>

#include <cstddef>

#include "tabfill/mode_table.h"

// --exit-code, which also chooses the status when memory runs out.
ModeRun add_diff_options(CLI::App& app, CLI::Option* flag);

// OLD, and at most NEW.
const char* refuse_diff_files(std::size_t count);

#endif  // TABFILL_DIFF_MODE_H_
