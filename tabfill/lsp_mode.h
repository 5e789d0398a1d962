#ifndef TABFILL_LSP_MODE_H_
#define TABFILL_LSP_MODE_H_

// tabfill --lsp: the language server on standard input and output.

#include <CLI/CLI.hpp>

#include <cstddef>

#include "tabfill/mode_table.h"

ModeRun add_lsp_options(CLI::App& app, CLI::Option* flag);

// No FILE: the editor names the documents.
const char* refuse_lsp_files(std::size_t count);

#endif  // TABFILL_LSP_MODE_H_
