#include "tabfill/tabfill.h"

#include <new>
#include <string>

#include "common/reference_file.h"
#include "closure/sweep.h"
#include "tabfill/table_allocation.h"
#include "tabfill/table_output.h"
#include "common/answer_reader.h"
#include "common/file_io.h"
#include "common/fixed_entries.h"
#include "common/printf.h"
#include "common/regular_file.h"

namespace {

constexpr const char* kReferenceFile = "rfb1.tex";

// How an attempt ended: back to the confirmation prompt, or the end of the
// program.
enum class Attempt { retry, end };

void print_opening(std::ostream& screen) {
  screen << strprintf("\n%s\n%s\n%s\n%s\n",
                      "This program creates the data files book1 and book2 which",
                      "are used by other programs in the Kestan project.  The file",
                      "rfb1.tex must be present and if the files book1 and book2",
                      "are present they will be overwritten.");
}

bool confirmed(AnswerReader& answers, std::ostream& screen) {
  screen << strprintf("\n\n%s\n", "Do you want to continue? (y/n)");
  std::string junk = answers.line();
  return junk == "y" || junk == "Y";
}

// The largest form number, shown in full: neither held to 16 bits nor, for a
// run of too many digits to convert, anything but its digits.
void print_largest(const LargestForm& largest, std::ostream& screen) {
  if (largest.too_long) {
    screen << strprintf("\n%s%s%s%s\n", "The largest form number in ", kReferenceFile, " is ",
                        largest.digits.c_str());
  } else {
    screen << strprintf("\n%s%s%s%d\n", "The largest form number in ", kReferenceFile, " is ",
                        largest.value);
  }
}

void print_allocation_failure(const AllocationFailure& failure, std::ostream& screen) {
  if (failure.row) {
    screen << strprintf("\n%s%d\n", "out of memory at row ", *failure.row);
  } else {
    screen << strprintf("\n%s\n", "out of memory");
  }
}

void print_write_failure(const ReplacementOutcome& outcome, std::ostream& screen) {
  const std::string as_they_were = "; book1 and book2 are left as they were";
  switch (outcome.status) {
    case ReplacementOutcome::Status::replaced:
    case ReplacementOutcome::Status::stopped:
      return;
    case ReplacementOutcome::Status::not_written:
      screen << strprintf("\n%s%s%s\n", "Can't write ", outcome.file.c_str(), as_they_were.c_str());
      return;
    case ReplacementOutcome::Status::not_replaced:
      screen << strprintf("\n%s%s%s\n", "Can't replace ", outcome.file.c_str(),
                          as_they_were.c_str());
      return;
    case ReplacementOutcome::Status::unfinished:
      show_unfinished_update(screen);
      return;
  }
}

// The replacement waits while another program reads or replaces the pair,
// and says so once, at once.
ReplacementOptions replacement_options(std::ostream& screen, const TabfillOptions& options) {
  ReplacementOptions replacement;
  replacement.on_wait = [&screen] {
    screen << strprintf("\n%s\n",
                        "Another program is reading or updating book1 and book2;"
                        " waiting for it to finish.");
    screen.flush();
  };
  replacement.stop_after = options.stop_after;
  return replacement;
}

// Derives the closure and writes the pair, or reports why not.
Attempt finish(Tables& tables, const std::filesystem::path& folder, std::ostream& screen,
               const TabfillOptions& options) {
  if (std::optional<Problem> problem = closure_sweep(tables.table1, tables.table2)) {
    screen << problem_report(*problem);
    return Attempt::end;
  }
  screen << strprintf("\n%s%s\n", "Caluclation complete - ", "now writing to book1 and book2");
  ReplacementOutcome outcome =
      write_table_pair(folder, tables.table1, tables.table2, replacement_options(screen, options));
  if (outcome.status != ReplacementOutcome::Status::replaced) {
    print_write_failure(outcome, screen);
    return Attempt::end;
  }
  screen << strprintf("\n%s\n", "Done");
  return Attempt::end;
}

// One attempt from opening the reference file on. The file is read whole
// and closed at once, then scanned in one pass; whatever an attempt
// allocated is released when it returns.
Attempt attempt(std::ostream& screen, const std::filesystem::path& folder,
                const TabfillOptions& options) {
  FileText text = read_regular_file(folder / kReferenceFile);
  if (text.status == OpenStatus::not_regular) {
    screen << strprintf("\n%s%s%s\n", "Can't read ", kReferenceFile, ": it is not a regular file");
    return Attempt::retry;
  }
  if (text.status != OpenStatus::opened) {
    screen << strprintf("\n%s%s\n", "Can't open ", kReferenceFile);
    return Attempt::retry;
  }
  ReferenceScan scan = scan_reference(text.bytes);
  const LargestForm& largest = scan.largest;
  print_largest(largest, screen);
  if (std::optional<std::string> reason = tables_refusal(largest)) {
    screen << strprintf("%s\n%s\n", reason->c_str(), "book1 and book2 were not written.");
    return Attempt::retry;
  }
  MemoryBudget budget(options.memory_limit);
  Tables tables;
  if (std::optional<AllocationFailure> failure = allocate_tables(largest.value, budget, tables)) {
    print_allocation_failure(*failure, screen);
    return Attempt::retry;
  }
  for (const Duplicate& duplicate : fill_codes(scan.entries, tables.table1)) {
    screen << strprintf("\n%s\n%s%d%s%d\n", "There are two rows in rfb1", "   for ", duplicate.row,
                        ", ", duplicate.col);
  }
  screen << strprintf("\n%s\n%s\n", "Calculating book1 and book2", "This will take a while");
  put_fixed_entries(tables.table1);
  return finish(tables, folder, screen, options);
}

// Memory that runs out elsewhere than at the tables (the text of the file,
// the sweep's lists, the texts of the table files) is reported as for the
// lists; what the attempt holds is released as it unwinds, temporary files
// included.
Attempt guarded_attempt(std::ostream& screen, const std::filesystem::path& folder,
                        const TabfillOptions& options) {
  try {
    return attempt(screen, folder, options);
  } catch (const std::bad_alloc&) {
    // A text that needs no memory of its own: there may be none.
    screen << "\nout of memory\n";
    return Attempt::retry;
  }
}

}  // namespace

int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  return run_tabfill(in, screen, folder, TabfillOptions{});
}

int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder,
                const TabfillOptions& options) {
  AnswerReader answers(in);
  print_opening(screen);
  try {
    while (confirmed(answers, screen)) {
      if (guarded_attempt(screen, folder, options) == Attempt::end) break;
    }
  } catch (const InputEnded&) {
    // The input has ended at the question: the run ends as after "n".
  }
  return 1;
}
