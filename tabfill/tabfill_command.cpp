#include "tabfill/tabfill_command.h"

#include <new>
#include <optional>

#include "check/check.h"
#include "check/diff.h"
#include "tabfill/tabfill.h"
#include "common/command_line.h"
#include "common/regular_file.h"

namespace {

constexpr const char* kReferenceFile = "rfb1.tex";

struct Request {
  bool check = false;
  bool diff = false;
  std::vector<std::string> files;
  CheckOptions check_options;
  int max_errors = 0;
  bool exit_code = false;
};

void describe(CLI::App& app, Request& request) {
  CLI::Option* check =
      app.add_flag("--check", request.check,
                   "Check the reference file FILE (default rfb1.tex) and print its diagnostics");
  CLI::Option* diff = app.add_flag(
      "--diff", request.diff,
      "Compare what the reference files OLD and NEW (default rfb1.tex) make of every pair");
  check->excludes(diff);
  app.add_option("files", request.files, "FILE for --check; OLD [NEW] for --diff")
      ->type_name("FILE");
  app.add_option("--max-errors", request.max_errors, "Stop after N errors (0: never stop)")
      ->check(CLI::NonNegativeNumber)
      ->needs(check);
  app.add_flag("--redundant", request.check_options.redundant,
               "Note the entries that follow from the other entries")
      ->needs(check);
  app.add_flag("--exit-code", request.exit_code,
               "Exit with 1 when the versions differ, 2 on any trouble")
      ->needs(diff);
  app.callback([&request] {
    if (!request.check && !request.diff)
      throw CLI::ValidationError("--check or --diff is required");
    if (request.check && request.files.size() > 1)
      throw CLI::ValidationError("--check takes one FILE");
    if (request.diff && request.files.empty()) throw CLI::ValidationError("--diff needs OLD");
    if (request.files.size() > 2) throw CLI::ValidationError("--diff takes OLD and at most NEW");
  });
}

FileText read_in(const std::filesystem::path& folder, const std::string& name) {
  return read_regular_file(folder / name);
}

int run_mode(const Request& request, std::ostream& out, const std::filesystem::path& folder) {
  if (request.check) {
    std::string file = request.files.empty() ? kReferenceFile : request.files.front();
    return run_check(file, read_in(folder, file), request.check_options, out);
  }
  std::string old_file = request.files.front();
  std::string new_file = request.files.size() > 1 ? request.files[1] : kReferenceFile;
  DiffOptions options;
  options.exit_code = request.exit_code;
  return run_diff({old_file, read_in(folder, old_file)}, {new_file, read_in(folder, new_file)},
                  options, out);
}

}  // namespace

int run_tabfill_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                        std::ostream& err, const std::filesystem::path& folder) {
  if (args.empty()) return run_tabfill(in, out, folder);
  CLI::App app(
      "Builds book1 and book2 from rfb1.tex (run without arguments), or checks and compares "
      "reference files.",
      "tabfill");
  Request request;
  describe(app, request);
  if (std::optional<int> status = parse_arguments(app, args, out, err)) return *status;
  if (request.max_errors > 0) request.check_options.max_errors = request.max_errors;
  try {
    return run_mode(request, out, folder);
  } catch (const std::bad_alloc&) {
    // A text that takes no memory of its own.
    err << "tabfill: error: out of memory\n";
    return request.diff && request.exit_code ? kDiffTrouble : kExitDataFailed;
  }
}
