#ifndef TABFILL_BUILD_MODE_H_
#define TABFILL_BUILD_MODE_H_

// tabfill --build [--quiet]: the dialogue's "y" without the question, for
// scripts. The same pair from rfb1.tex, byte for byte, replaced as the
// dialogue replaces it; one line on standard output when it is written, the
// reason on standard error and status 1 when it is not.

#include <CLI/CLI.hpp>

#include <cstddef>

#include "tabfill/mode_table.h"

// --quiet.
ModeRun add_build_options(CLI::App& app, CLI::Option* flag);

// No FILE: the pair is built from the folder's rfb1.tex.
const char* refuse_build_files(std::size_t count);

#endif  // TABFILL_BUILD_MODE_H_
