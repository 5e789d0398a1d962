/*
 * Supplies the version mode's action, which prints one line and returns success, and its refusal
 * of file arguments.
 */
#include "tabfill/version_mode.h"

#include "common/command_line.h"
#include "common/version.h"

ModeRun add_version_options(CLI::App& /*app*/, CLI::Option* /*flag*/) {
  return {[](const ModeContext& context) {
    context.out << "tabfill " << kToolkitVersion << "\n";
    return kExitSuccess;
  }};
}

const char* refuse_version_files(std::size_t count) {
  return count > 0 ? "--version takes no FILE" : nullptr;
}
