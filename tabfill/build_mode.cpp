/*
 * Builds book1 and book2 from rfb1.tex in one pass: scan the text, check that its largest form
 * fits, allocate the tables, fill them, close them and replace the pair. Nothing is written before
 * the closure has succeeded. A step that fails puts its reason on the error stream and ends the
 * run with kExitDataFailed. add_build_options registers --quiet and returns the function that
 * starts all this after the command line is parsed.
 */
#include "tabfill/build_mode.h"

#include <memory>
#include <optional>
#include <string>

#include "check/check_diagnostics.h"
#include "check/check_reading.h"
#include "check/problem_diagnostic.h"
#include "closure/sweep.h"
#include "common/command_line.h"
#include "common/fixed_entries.h"
#include "common/pair/pair_replacement.h"
#include "common/reference_file.h"
#include "tabfill/table_allocation.h"
#include "tabfill/table_output.h"

namespace {

constexpr const char* kKept = "book1 and book2 are left as they were";

// Why the pair was not replaced, on one line; nothing when it was.
std::optional<std::string> write_failure(const ReplacementOutcome& outcome) {
  // Only the first two failures promise that the old pair still stands; an unfinished or stopped
  // replacement gets a text without that promise.
  switch (outcome.status) {
    case ReplacementOutcome::Status::replaced:
      return std::nullopt;
    case ReplacementOutcome::Status::not_written:
      return "tabfill: error: cannot write " + outcome.file + "; " + kKept;
    case ReplacementOutcome::Status::not_replaced:
      return "tabfill: error: cannot replace " + outcome.file + "; " + kKept;
    case ReplacementOutcome::Status::unfinished:
      return "tabfill: error: " + unfinished_update(" ");
    case ReplacementOutcome::Status::stopped:
      break;
  }
  return "tabfill: error: the replacement of book1 and book2 was stopped";
}

// The starting table closed and the pair written, or the reason on `err`.
int build(const ModeContext& context, bool quiet) {
  FileText text = read_in(context, kReferenceFile);
  if (text.status != OpenStatus::opened) {
    const char* why =
        text.status == OpenStatus::not_regular ? "not a regular file" : "cannot open the file";
    context.err << kReferenceFile << ": error: " << why << "\n";
    return kExitDataFailed;
  }
  ReferenceScan scan = scan_reference(text.bytes);
  // Comes before the allocation, which is sized by this number. A largest form of 1000 is refused
  // because book2 cannot hold it, and a file without any form above 0 because the tables need
  // forms 0 and 1.
  if (std::optional<std::string> reason = tables_refusal(scan.largest)) {
    context.err << kReferenceFile << ": error: " << *reason
                << " book1 and book2 were not written.\n";
    return kExitDataFailed;
  }
  MemoryBudget budget(std::nullopt);
  Tables tables;
  // True means failure here.
  if (allocate_tables(scan.largest.value, budget, tables)) {
    context.err << "tabfill: error: out of memory\n";
    return kExitDataFailed;
  }
  // Pairs given twice are --check's to report, as every warning is.
  fill_codes(scan.entries, tables.table1);
  // Must be in table1 before the sweep, since chains of implications may run through fixed entries
  // as well.
  put_fixed_entries(tables.table1);
  if (std::optional<Problem> problem = closure_sweep(tables.table1, tables.table2)) {
    // The tables are of no more use, so they are let go before the file is read again in full for
    // the diagnostic.
    tables = Tables{};
    print_diagnostics(kReferenceFile, text.bytes,
                      {problem_diagnostic(read_reference(text.bytes), *problem)}, context.err);
    context.err << "tabfill: " << kKept << "\n";
    return kExitDataFailed;
  }
  ReplacementOptions options;
  options.on_wait = [&context] {
    context.err << "tabfill: another program is reading or updating book1 and book2;"
                   " waiting for it to finish\n";
    // The wait can be long, so the message must not sit in a buffer until it is over.
    context.err.flush();
  };
  ReplacementOutcome outcome =
      write_table_pair(context.folder, tables.table1, tables.table2, options);
  if (std::optional<std::string> failure = write_failure(outcome)) {
    context.err << *failure << "\n";
    return kExitDataFailed;
  }
  if (!quiet) context.out << "book1 and book2 written: forms 0 to " << scan.largest.value << "\n";
  return kExitSuccess;
}

}  // namespace

ModeRun add_build_options(CLI::App& app, CLI::Option* flag) {
  // The parser sets this flag after the function has returned, so it lives on the heap. The
  // returned function shares it and must be kept until parsing is done.
  auto quiet = std::make_shared<bool>(false);
  app.add_flag("--quiet", *quiet, "--build: print nothing when the pair is written")->needs(flag);
  return {[quiet](const ModeContext& context) { return build(context, *quiet); }};
}

const char* refuse_build_files(std::size_t count) {
  // Null means that the arguments are accepted.
  return count > 0 ? "--build takes no FILE: it builds from rfb1.tex" : nullptr;
}
