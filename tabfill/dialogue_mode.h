#ifndef TABFILL_DIALOGUE_MODE_H_
#define TABFILL_DIALOGUE_MODE_H_

// tabfill without arguments: the dialogue that builds book1 and book2.

#include <CLI/CLI.hpp>

#include "tabfill/mode_table.h"

// The dialogue has no options; its run reads the answers from the input.
ModeRun add_dialogue_options(CLI::App& app, CLI::Option* flag);

#endif  // TABFILL_DIALOGUE_MODE_H_
