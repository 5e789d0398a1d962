/*
 * Chooses between building the tables, when there are no arguments, and checking one reference
 * file. With arguments, the options fill a Request while they are parsed, and parsing may end the
 * command with a status of its own. Otherwise the named or default file is read from the folder
 * and its check gives the exit status.
 */
#include "builder/tabfill_command.h"

#include <optional>

#include "builder/check.h"
#include "builder/tabfill.h"
#include "common/command_line.h"
#include "common/file_io.h"

namespace {

constexpr const char* kReferenceFile = "rfb1.tex";

struct Request {
  bool check = false;
  std::vector<std::string> files;
  CheckOptions check_options;
  int max_errors = 0;
};

// The options and the callback hold references into `request`, so it has to outlive the parsing.
void describe(CLI::App& app, Request& request) {
  CLI::Option* check = app.add_flag("--check", request.check,
                                    "Check the reference file FILE (default rfb1.tex) and print its diagnostics");
  app.add_option("files", request.files, "FILE for --check")->expected(0, 1);
  app.add_option("--max-errors", request.max_errors, "Stop after N errors (0: never stop)")
      ->check(CLI::NonNegativeNumber)
      ->needs(check);
  app.add_flag("--redundant", request.check_options.redundant,
               "Note the entries that follow from the other entries")
      ->needs(check);
  // A lone file name meets the rules of the options above, so this callback is what refuses it
  // without --check.
  app.callback([&request] {
    if (!request.check) throw CLI::ValidationError("--check is required");
  });
}

std::optional<std::string> read_in(const std::filesystem::path& folder, const std::string& name) {
  return read_file(folder / name);
}

}  // namespace

int run_tabfill_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                        std::ostream& err, const std::filesystem::path& folder) {
  if (args.empty()) return run_tabfill(in, out, folder);
  CLI::App app("Builds book1 and book2 from rfb1.tex (run without arguments), or checks and compares "
               "reference files.",
               "tabfill");
  Request request;
  describe(app, request);
  if (std::optional<int> status = parse_arguments(app, args, out, err)) return *status;
  // A 0 leaves the limit unset, and so the listing runs to the end.
  if (request.max_errors > 0) request.check_options.max_errors = request.max_errors;
  std::string file = request.files.empty() ? kReferenceFile : request.files.front();
  return run_check(file, read_in(folder, file), request.check_options, out);
}
