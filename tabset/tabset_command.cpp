/*
 * Typesets a table file from command-line arguments, without questions. describe binds the options
 * to a Request, and parsing either fills it or ends the run with a status. An unfit output name is
 * turned down before the table is touched; then the table is read whole into memory, and its
 * document goes to the output stream or to a file in `folder`. Errors and warnings go to `err`, so
 * a document sent to `out` stays free of them.
 */
#include "tabset/tabset_command.h"

#include <cstdint>
#include <ctime>
#include <new>
#include <optional>

#include "common/command_line.h"
#include "common/file_io.h"
#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "common/printf.h"
#include "common/table_file_reader.h"
#include "common/version.h"
#include "tabset/table_reading.h"
#include "tabset/tex_document.h"
#include "tabset/tex_output.h"

namespace {

namespace fs = std::filesystem;

// A date or table number not given stays empty instead of taking a default here: the default
// number depends on the table's name, and 0 is itself a valid number.
struct Request {
  std::string table;
  std::string output;
  std::optional<std::string> date;
  std::optional<int16_t> table_number;
  bool version = false;
};

// The options and the callback keep references to `request`, so it must outlive the parsing of
// `app`.
void describe(CLI::App& app, Request& request) {
  app.add_flag("--version", request.version, "Print the version and exit");
  app.add_option("TABLE", request.table, "The table file, book1 or book2");
  app.add_option("-o", request.output, "The TeX file to write; - for standard output")
      ->type_name("OUT");
  app.add_option("--date", request.date, "The date on every page (default today)")
      ->type_name("TEXT");
  // A value must pass both checks: x fails as no whole number, 40000 as out of range. Negative
  // numbers are refused although int16_t would hold them.
  app.add_option("--table", request.table_number,
                 "The table number on every page (default 2 for book2, else 1)")
      ->type_name("N")
      ->check(whole_number())
      ->check(CLI::Range(0, 32767));
  // Runs after parsing. CLI11's own required() would turn down a bare --version, so presence is
  // checked here. TABLE is looked at first and is the one reported when both are absent.
  app.callback([&request] {
    if (request.version) return;
    if (request.table.empty()) throw CLI::ValidationError("TABLE is required");
    if (request.output.empty()) throw CLI::ValidationError("-o OUT is required");
  });
  app.footer(
      "Without arguments tabset asks for the table file, the TeX file, the date and the\n"
      "table number. The TeX file is written beside its name and renamed into place when\n"
      "complete; the files of the database, FIFOs and devices are refused as its name.");
}

// Looks at the last part of the path alone: data/book2 gives 2, book2.old gives 1.
int16_t default_table_number(const std::string& table) {
  return fs::path(table).filename() == "book2" ? 2 : 1;
}

// The table read whole between two replacements of the pair; nothing, with
// the reason on `err`, when it cannot be.
std::optional<NumberTable> read_input(const fs::path& folder, const std::string& name,
                                      std::ostream& err) {
  fs::path input = folder / name;
  // The pair is looked for beside the table, which is not `folder` when the name has a directory
  // part.
  PairAccess pair = lock_pair_for_reading(input.parent_path());
  if (pair.status == PairAccess::Status::unfinished) {
    err << "tabset: " << unfinished_update(" ") << "\n";
    return std::nullopt;
  }
  // As in the dialogue: said, and the table typeset as it is.
  if (pair.status == PairAccess::Status::mixed && is_pair_file(input)) {
    err << "tabset: warning: " << pair_mismatch(pair.file) << "\n";
  }
  NumberTable table;
  TableFileRead read = read_table_file(input, table, TableSteps{});
  if (std::optional<std::string> failure = reading_failure(name, read)) {
    // The dialogue's sentence, without the blank line it stands after there.
    std::string text = *failure;
    while (!text.empty() && text.front() == '\n') text.erase(0, 1);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    err << "tabset: " << text << "\n";
    return std::nullopt;
  }
  return table;
}

int write_to_file(const fs::path& folder, const Request& request, const NumberTable& table,
                  int16_t number, const std::string& date, std::ostream& err) {
  PendingFile file(folder, request.output);
  // A rename cannot put a file in the place of a folder, so such a name fails here, before a
  // temporary file is opened.
  if (fs::is_directory(folder / request.output) || !file.open()) {
    err << "tabset: cannot create " << request.output << "\n";
    return kExitDataFailed;
  }
  if (!write_document(file, table, number, date)) {
    err << "tabset: error writing " << request.output << ": the TeX file was not written\n";
    return kExitDataFailed;
  }
  return kExitSuccess;
}

int write_to_stream(std::ostream& out, const NumberTable& table, int16_t number,
                    const std::string& date, std::ostream& err) {
  bool written = write_tex_document(table, number, date, [&out](std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  });
  // Bytes the stream still holds can fail as late as the flush, so success is reported after it.
  if (!written || !out.flush()) {
    err << "tabset: error writing the TeX file to standard output\n";
    return kExitDataFailed;
  }
  return kExitSuccess;
}

}  // namespace

std::string today_as_text() {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900: day 25, month 11 and year 126 give "25 Dec 2026".
  return strprintf("%d %s %d", local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900);
}

int run_tabset_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const fs::path& folder) {
  CLI::App app("Typesets the table file TABLE (book1 or book2) as a plain TeX document.", "tabset");
  Request request;
  describe(app, request);
  if (std::optional<int> status = parse_arguments(app, args, out, err)) return *status;
  if (request.version) {
    out << "tabset " << kToolkitVersion << "\n";
    return kExitSuccess;
  }
  bool to_stream = request.output == "-";
  if (!to_stream) {
    // Comes before the reading, so a refused name gives status 2 even when the table could not be
    // read either.
    if (std::optional<std::string> refusal =
            refused_output(folder, folder / request.table, request.output)) {
      return refuse_wrong_argument(app, *refusal, err);
    }
  }
  try {
    std::optional<NumberTable> table = read_input(folder, request.table, err);
    if (!table) return kExitDataFailed;
    int16_t number = request.table_number.value_or(default_table_number(request.table));
    std::string date = request.date.value_or(today_as_text());
    return to_stream ? write_to_stream(out, *table, number, date, err)
                     : write_to_file(folder, request, *table, number, date, err);
  } catch (const std::bad_alloc&) {
    err << "tabset: out of memory\n";
    return kExitDataFailed;
  }
}
