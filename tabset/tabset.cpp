#include "tabset/tabset.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "common/answer_reader.h"
#include "common/file_io.h"
#include "common/folder_lock.h"
#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "common/printf.h"
#include "tabset/table_reading.h"
#include "tabset/tex_output.h"

namespace {

namespace fs = std::filesystem;

// The TeX file being made: written beside its final name and put in place
// only when complete, so that a run that does not finish (Ctrl-C at a
// question included) leaves any earlier file of that name as it was.
struct Output {
  std::string name;
  std::unique_ptr<PendingFile> file;
};

bool declines(const std::string& yes) { return !yes.empty() && yes[0] == 'n'; }

// Asks for the output name until it names a file, other than the input, the
// data files, FIFOs and devices, that may be overwritten and can be created.
Output ask_output(AnswerReader& answers, std::ostream& screen, const fs::path& folder,
                  const fs::path& input) {
  for (;;) {
    screen << strprintf("\n%s\n%s\n", "To what file name should the TeX file be",
                        " written?  Must be different from the input file.");
    std::string output_name = answers.line();
    fs::path target = folder / output_name;
    if (std::optional<std::string> refusal = refused_output(folder, input, output_name)) {
      screen << "\n" << *refusal << "\n";
      continue;
    }
    if (output_exists(target)) {
      screen << strprintf("\n\n%s%s\n%s\n", output_name.c_str(), " already exists.",
                          "  Overwrite? (y/n)");
      if (declines(answers.line())) continue;
    }
    auto file = std::make_unique<PendingFile>(folder, output_name);
    std::error_code ec;
    if (fs::is_directory(target, ec) || !file->open()) {
      screen << strprintf("\nCannot create %s.\n", output_name.c_str());
      continue;
    }
    return Output{output_name, std::move(file)};
  }
}

// Any integer of 16 bits is taken; anything else is dropped with the rest of
// its line and the question is put again.
int16_t ask_table_number(AnswerReader& answers, std::ostream& screen) {
  for (;;) {
    screen << strprintf("\n%s\n", "Will the output be Table 1 or Table 2?");
    screen << strprintf("%s\n", "Respond 1 or 2.");
    NumberAnswer answer = answers.number();
    if (answer.within(INT16_MIN, INT16_MAX)) return static_cast<int16_t>(answer.value);
    if (answer.is_number()) answers.discard_line();
  }
}

// The input table with every entry an integer, the user told how many forms
// it has and that the reading has begun; nothing, after the message that
// says why, when it cannot be read whole.
std::optional<NumberTable> read_input(const fs::path& input, const std::string& name,
                                      std::ostream& screen) {
  NumberTable table;
  TableSteps steps{
      {},
      [&](int last) { screen << strprintf("\n%s%d\n", "The number of the last form is ", last); },
      [&] {
        screen << strprintf("\n%s%s\n%s\n", "Now reading in ", name.c_str(),
                            " This will take a while");
      }};
  TableFileRead read = read_table_file(input, table, steps);
  if (std::optional<std::string> failure = reading_failure(name, read)) {
    screen << *failure;
    return std::nullopt;
  }
  return table;
}

// How one pass of the dialogue ended.
enum class Pass { done, again };

// One pass of the dialogue, from the input name to the document.
Pass convert(AnswerReader& answers, std::ostream& screen, const fs::path& folder) {
  screen << strprintf("\n\n%s\n%s\n", "Enter the name of the file to be converted to ",
                      "TeX.  This will usually be book1 or book2");
  std::string input_name = answers.line();
  fs::path input = folder / input_name;
  Output output = ask_output(answers, screen, folder, input);
  std::optional<NumberTable> table;
  {
    // A table of the data folder is read whole between two replacements.
    PairAccess pair = lock_pair_for_reading(input.parent_path());
    if (pair.status == PairAccess::Status::unfinished) {
      show_unfinished_update(screen);
      return Pass::done;
    }
    if (pair.status == PairAccess::Status::mixed && is_pair_file(input)) {
      screen << "\n" << pair_mismatch(pair.file) << "\n";
    }
    table = read_input(input, input_name, screen);
  }
  if (!table) return Pass::again;
  screen << strprintf("\n%s\n", "Today's date?");
  std::string date = answers.line();
  int16_t table_number = ask_table_number(answers, screen);
  if (!write_document(*output.file, *table, table_number, date)) {
    screen << strprintf("\nError writing %s: the TeX file was not written.\n", output.name.c_str());
  }
  return Pass::done;
}

}  // namespace

int run_tabset(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  AnswerReader answers(in);
  try {
    for (;;) {
      try {
        if (convert(answers, screen, folder) == Pass::done) return 1;
      } catch (const std::bad_alloc&) {
        // Memory that runs out anywhere but at a row of the table: the
        // dialogue starts again, as after a row, with the TeX file not made.
        screen << "\nout of memory\n";
      }
    }
  } catch (const InputEnded&) {
    // The input has ended at a question: the run ends there.
  }
  return 1;
}
