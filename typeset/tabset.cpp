#include "typeset/tabset.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "common/answer_reader.h"
#include "common/data_files.h"
#include "common/file_io.h"
#include "common/folder_lock.h"
#include "common/pair_replacement.h"
#include "common/printf.h"
#include "common/same_file.h"
#include "typeset/table_reading.h"
#include "typeset/tex_document.h"

namespace {

namespace fs = std::filesystem;

// The TeX file being made: written beside its final name and put in place
// only when complete, so that a run that does not finish (Ctrl-C at a
// question included) leaves any earlier file of that name as it was.
struct Output {
  std::string name;
  std::unique_ptr<PendingFile> file;
};

// Anything at that name, readable or not, a dangling link included, since
// putting the new file in place replaces it.
bool something_there(const fs::path& target) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(target, ec)) && !fs::is_directory(target, ec);
}

bool declines(const std::string& yes) { return !yes.empty() && yes[0] == 'n'; }

// Asks for the output name until it names a file, other than the input and
// the data files, that may be overwritten and can be created. Nothing at the
// end of input.
std::optional<Output> ask_output(AnswerReader& answers, std::ostream& screen,
                                 const fs::path& folder, const fs::path& input) {
  for (;;) {
    screen << strprintf("\n%s\n%s\n", "To what file name should the TeX file be",
                        " written?  Must be different from the input file.");
    std::optional<std::string> outpath = answers.line();
    if (!outpath) return std::nullopt;
    fs::path target = folder / *outpath;
    if (same_file(input, target)) {
      screen << strprintf("\n%s is the input file; the TeX file needs another name.\n",
                          outpath->c_str());
      continue;
    }
    if (is_data_file(folder, target)) {
      screen << strprintf("\n%s is a data file of the database; the TeX file needs another name.\n",
                          outpath->c_str());
      continue;
    }
    if (something_there(target)) {
      screen << strprintf("\n\n%s%s\n%s\n", outpath->c_str(), " already exists.",
                          "  Overwrite? (y/n)");
      std::optional<std::string> yes = answers.line();
      if (!yes) return std::nullopt;
      if (declines(*yes)) continue;
    }
    auto file = std::make_unique<PendingFile>(folder, *outpath);
    std::error_code ec;
    if (fs::is_directory(target, ec) || !file->open()) {
      screen << strprintf("\nCannot create %s.\n", outpath->c_str());
      continue;
    }
    return Output{*outpath, std::move(file)};
  }
}

// Any integer of 16 bits is taken; anything else is dropped with the rest of
// its line and the question is put again. Nothing at the end of input.
std::optional<int16_t> ask_table_number(AnswerReader& answers, std::ostream& screen) {
  for (;;) {
    screen << strprintf("\n%s\n", "Will the output be Table 1 or Table 2?");
    screen << strprintf("%s\n", "Respond 1 or 2.");
    NumberAnswer answer = answers.number();
    if (answer.ended()) return std::nullopt;
    if (answer.within(INT16_MIN, INT16_MAX)) return static_cast<int16_t>(answer.value);
    if (answer.is_number()) answers.line();
  }
}

bool write_document(Output& output, const NumberTable& im, int16_t tableno,
                    const std::string& date) {
  PendingFile& file = *output.file;
  bool written = false;
  try {
    written = write_tex_document(im, tableno, date,
                                 [&file](std::string_view bytes) { return file.write(bytes); });
  } catch (const std::bad_alloc&) {
    // No room for the document's buffer: it goes as a failed write does.
  }
  bool synced = file.finish();
  if (!written || !synced || !file.commit()) return false;
  // The new entry is made to last, as the file's bytes were by the sync.
  sync_folder(file.in_folder(file.target()).parent_path());
  return true;
}

}  // namespace

int run_tabset(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  AnswerReader answers(in);
  for (;;) {
    screen << strprintf("\n\n%s\n%s\n", "Enter the name of the file to be converted to ",
                        "TeX.  This will usually be book1 or book2");
    std::optional<std::string> inpath = answers.line();
    if (!inpath) return 1;
    fs::path input = folder / *inpath;
    std::optional<Output> output = ask_output(answers, screen, folder, input);
    if (!output) return 1;
    // A table of the data folder is read whole between two replacements.
    std::optional<FolderLock> lock = lock_pair_for_reading(input.parent_path(), screen);
    if (!lock) return 1;
    std::optional<NumberTable> im = read_table(input, *inpath, screen);
    lock.reset();
    if (!im) continue;
    screen << strprintf("\n%s\n", "Today's date?");
    std::optional<std::string> date = answers.line();
    if (!date) return 1;
    std::optional<int16_t> tableno = ask_table_number(answers, screen);
    if (!tableno) return 1;
    if (!write_document(*output, *im, *tableno, *date)) {
      screen << strprintf("\nError writing %s: the TeX file was not written.\n",
                          output->name.c_str());
    }
    return 1;
  }
}
