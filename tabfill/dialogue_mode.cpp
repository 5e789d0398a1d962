/*
 * Runs the dialogue on the context's input, output and folder, ignoring its files.
 */
#include "tabfill/dialogue_mode.h"

#include "tabfill/tabfill.h"

ModeRun add_dialogue_options(CLI::App& /*app*/, CLI::Option* /*flag*/) {
  return {[](const ModeContext& context) {
    return run_tabfill(context.in, context.out, context.folder);
  }};
}
