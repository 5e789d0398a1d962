/*
 * Compares two reference files read through read_in, the second defaulting to kReferenceFile.
 */
#include "tabfill/diff_mode.h"

#include <memory>

#include "check/diff.h"

ModeRun add_diff_options(CLI::App& app, CLI::Option* flag) {
  auto options = std::make_shared<DiffOptions>();
  app.add_flag("--exit-code", options->exit_code,
               "Exit with 1 when the versions differ, 2 on any trouble")
      ->needs(flag);
  return {[options](const ModeContext& context) {
            // front() relies on refuse_diff_files having turned away an empty list before the run.
            std::string old_file = context.files.front();
            std::string new_file = context.files.size() > 1 ? context.files[1] : kReferenceFile;
            return run_diff({old_file, read_in(context, old_file)},
                            {new_file, read_in(context, new_file)}, *options, context.out,
                            context.err);
          },
          [options] { return options->exit_code ? kDiffTrouble : kExitDataFailed; }};
}

const char* refuse_diff_files(std::size_t count) {
  if (count == 0) return "--diff needs OLD";
  if (count > 2) return "--diff takes OLD and at most NEW";
  return nullptr;
}
