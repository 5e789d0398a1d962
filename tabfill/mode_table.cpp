/*
 * Holds the table from which the command line is built and a mode is chosen, and the file reading
 * that modes share.
 */
#include "tabfill/mode_table.h"

#include "tabfill/build_mode.h"
#include "tabfill/check_mode.h"
#include "tabfill/dialogue_mode.h"
#include "tabfill/diff_mode.h"
#include "tabfill/lsp_mode.h"
#include "tabfill/version_mode.h"

namespace {

// The dialogue's null refuse_files is not called: the check of FILE counts runs only for a mode
// chosen by its flag.
constexpr TabfillMode kModes[] = {
    {nullptr, nullptr, nullptr, add_dialogue_options, nullptr},
    {"--build",
     "Build book1 and book2 from rfb1.tex with no question, as the run without "
     "arguments does after y",
     nullptr, add_build_options, refuse_build_files},
    {"--check",
     "Check the reference file FILE (default rfb1.tex), and forms.tex beside it, and print "
     "their diagnostics",
     "FILE", add_check_options, refuse_check_files},
    {"--diff", "Compare what the reference files OLD and NEW (default rfb1.tex) make of every pair",
     "OLD [NEW]", add_diff_options, refuse_diff_files},
    {"--lsp", "Serve the editor as a language server on standard input and output", nullptr,
     add_lsp_options, refuse_lsp_files},
    {"--version", "Print the version and exit", nullptr, add_version_options, refuse_version_files},
};

}  // namespace

// The rows have static storage, so callers may keep pointers to them.
std::span<const TabfillMode> tabfill_modes() { return kModes; }

FileText read_in(const ModeContext& context, const std::string& name) {
  // An absolute name replaces the folder when joined; a relative one is appended to it.
  return read_regular_file(context.folder / name);
}
