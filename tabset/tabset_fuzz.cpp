// Fuzzes tabset's whole dialogue: typed answers of any kind over table
// files generated for the purpose, a file of fuzzed bytes and an earlier
// output file.
//
// Whatever is typed, the run must end, with exit status 1, without reading
// on after the input has ended; it may change at most one file, the TeX
// file, and no temporary file may be left; the table files it reads stay as
// they were; and a TeX file written must be, byte for byte, the document of
// one of the table files, composed here a second time from the page layout,
// under the headline's table number and date. A dialogue whose input does
// not run out must have written its document.
//
// Input: a control byte (which table files there are, and their size), the
// typed answers, then after a NUL byte the bytes of the file "raw".

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/printf.h"
#include "common/table_file.h"
#include "common/table_file_reader.h"
#include "common/tables.h"
#include "fuzz/fuzz_support.h"
#include "tabset/tabset.h"
#include "tabset/testing/sample_tables.h"

namespace {

// A label or a cell: the number from 0 to 999, otherwise nothing.
std::string cell(int value) {
  return value >= 0 && value < kMaxForms ? std::to_string(value) : std::string();
}

std::string document(const NumberTable& table, int tableno, const std::string& date) {
  int last = static_cast<int>(table.size()) - 1;
  std::string doc = "\\headline={\\centerline{\\rm TABLE " + std::to_string(tableno) +
                    " \\hskip.5in " + date + "}}\n";
  doc += "\\vsize 9.65in  \\voffset -.3in \\hsize7.5in \\hoffset-.5in\n";
  for (int first_row = 0; first_row <= last; first_row += 48) {
    for (int first_col = 0; first_col <= last; first_col += 25) {
      int last_row = first_row + 47, last_col = first_col + 24;
      doc += "ROWS " + std::to_string(first_row) + " TO " + std::to_string(last_row) +
             " \\hskip.5in COLUMNS " + std::to_string(first_col) + " TO " +
             std::to_string(last_col) + "\\par\n";
      doc += "\\medskip\n{\\offinterlineskip \n\\tabskip 0pt\n";
      doc += "\\halign{\\strut \\hfil # & \\vrule # &\\hfil#\n";
      for (int i = 0; i < 5; ++i) doc += "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n";
      doc += "&\\hfil# &\\hfil# &\\hfil# &\\hfil# \\cr\n";
      doc += "&";
      for (int col = first_col; col <= last_col; ++col) doc += "&" + cell(col);
      doc += "\\cr\n";
      doc += "\\hskip7mm&&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n";
      for (int i = 0; i < 3; ++i)
        doc += "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n";
      doc += "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm \\cr\n";
      doc += "\\noalign{\\hrule}\n";
      for (int row = first_row; row <= last_row; ++row) {
        doc += cell(row) + "&";
        for (int col = first_col; col <= last_col; ++col) {
          doc += row <= last && col <= last ? "&" + cell(table[row][col]) : "&-";
        }
        doc += "\\cr\n";
        if ((row - first_row + 1) % 6 == 0 && row != last_row) doc += "&& \\cr\n";
      }
      doc += "}}\n\\par\\vfill \\eject\n";
    }
  }
  doc += "\\end\n";
  return crlf(doc);
}

// The table of a file as tabset reads it, when the file is a table file.
std::optional<NumberTable> table_of(const std::string& text) {
  FormCount count = count_forms(text);
  if (count.status != CountStatus::ok || count.last < 0) return std::nullopt;
  size_t forms = static_cast<size_t>(count.last) + 1;
  NumberTable table(forms, std::vector<int16_t>(forms));
  if (read_number_rows(text, count.last, table) != ReadStatus::complete) return std::nullopt;
  return table;
}

// The table number and the date of a document's headline.
struct Headline {
  int tableno = 0;
  std::string date;
};

std::optional<Headline> headline_of(const std::string& doc) {
  const std::string head = "\\headline={\\centerline{\\rm TABLE ";
  const std::string tail = "}}\r\n";
  size_t end = doc.find('\n');
  if (doc.compare(0, head.size(), head) != 0 || end == std::string::npos) return std::nullopt;
  std::string line = doc.substr(0, end + 1);
  if (line.size() < head.size() + tail.size() ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
    return std::nullopt;
  }
  std::istringstream rest(line.substr(head.size()));
  Headline headline;
  if (!(rest >> headline.tableno)) return std::nullopt;
  std::string after = line.substr(head.size() + static_cast<size_t>(rest.tellg()));
  const std::string skip = " \\hskip.5in ";
  if (after.compare(0, skip.size(), skip) != 0) return std::nullopt;
  headline.date = after.substr(skip.size(), after.size() - skip.size() - tail.size());
  return headline;
}

int size_of(unsigned control) {
  static const int kLarger[] = {24, 25, 47, 48, 49, 50, 60, 72};
  unsigned v = control >> 3;
  return v < 24 ? static_cast<int>(v) : kLarger[v - 24];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  if (size == 0) return 0;
  unsigned control = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t nul = rest.find('\0');
  std::string typed = without_slashes(rest.substr(0, nul));
  int last = size_of(control);

  Files before;
  if (control & 1) before["book1"] = sample_book1(last);
  if (control & 2) before["book2"] = sample_book2(last);
  if (control & 4) before["out.tex"] = "an earlier TeX file\r\n";
  if (nul != std::string_view::npos) before["raw"] = std::string(rest.substr(nul + 1));
  folder.reset(before);

  WatchedRun watched = run_typed(&run_tabset, typed, folder);
  const RunResult& run = watched.run;
  Files after = run.files;

  check(run.status == 1, "exit status 1");
  check(run.screen.starts_with(
            "\n\nEnter the name of the file to be converted to \nTeX.  This will usually be "
            "book1 or book2\n"),
        "the first question");

  // At most one file is new or changed: the TeX file.
  std::optional<std::string> changed = changed_file(before, after);
  if (!changed) {
    check(watched.reads_past_end > 0, "a dialogue that did not run out wrote its document");
    return 0;
  }
  const std::string& doc = after[*changed];
  std::optional<Headline> headline = headline_of(doc);
  check(headline.has_value(), "the TeX file begins with its headline");
  bool matches = false;
  for (const auto& [name, bytes] : before) {
    if (name == *changed) continue;  // the input is never the output
    if (std::optional<NumberTable> table = table_of(bytes)) {
      matches = matches || doc == document(*table, headline->tableno, headline->date);
    }
  }
  check(matches, "the TeX file is the document of a table file");
  return 0;
}
