/*
 * Runs the language server on the context's streams and returns its status; any FILE is refused.
 */
#include "tabfill/lsp_mode.h"

#include "lsp/server.h"

ModeRun add_lsp_options(CLI::App& /*app*/, CLI::Option* /*flag*/) {
  return {[](const ModeContext& context) { return run_language_server(context.in, context.out); }};
}

const char* refuse_lsp_files(std::size_t count) {
  return count > 0 ? "--lsp takes no FILE" : nullptr;
}
