// Fuzzes tabfill --check and --diff on arbitrary reference files:
// - the summary line counts the errors, warnings and notes printed, and
//   every diagnostic names the file and, when it has one, a line of it;
//   only errors say "contradicted";
// - when tabfill would build the tables, --check reports a contradiction
//   exactly when the closure sweep ends in a Problem;
// - a file compared with itself changes nothing, unless it cannot be
//   compared, and then it is reported as --check reports it.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "check/check.h"
#include "check/diff.h"
#include "closure/sweep.h"
#include "fuzz/fuzz_support.h"

namespace {

std::size_t editor_lines(std::string_view text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines + (!text.empty() && text.back() != '\n');
}

// The summary that the printed lines call for.
std::string expected_summary(const std::string& out, std::size_t lines) {
  int errors = 0, warnings = 0, notes = 0;
  std::istringstream printed(out);
  for (std::string line; std::getline(printed, line);) {
    if (!line.starts_with("rfb1.tex")) continue;
    std::size_t at = line.find(": ", 8);
    std::string_view place(line.data() + 8, at - 8);
    std::string_view rest(line.data() + at + 2);
    if (!place.empty()) {
      std::size_t number = std::stoul(std::string(place.substr(1)));
      check(place[0] == ':' && number >= 1 && number <= lines, "a line of the file");
    }
    check(line.find("contradicted") == std::string::npos || rest.starts_with("error: "),
          "only the errors of contradictions say contradicted");
    errors += rest.starts_with("error: ");
    warnings += rest.starts_with("warning: ");
    notes += rest.starts_with("note: ");
  }
  Counts counts{errors, warnings, notes};
  return summary_line(counts) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::ostringstream out;
  const FileText file{OpenStatus::opened, text};
  int status = run_check("rfb1.tex", file, CheckOptions{}, out);
  std::string printed = out.str();
  std::string summary = expected_summary(printed, editor_lines(text));
  check(printed.ends_with(summary), "the summary counts what was printed");
  check(status == (summary.starts_with("0 errors") ? 0 : 1), "the status follows the errors");

  ReadReference read = read_reference(text);
  bool contradicted = printed.find("contradicted") != std::string::npos;
  if (read.builds) {
    CodeTable table1 = read.table1;
    NumberTable table2(table1.size(), std::vector<int16_t>(table1.size(), 0));
    check(closure_sweep(table1, table2).has_value() == contradicted,
          "a contradiction exactly when the sweep finds one");
  }

  std::ostringstream diff;
  int diff_status = run_diff({"rfb1.tex", file}, {"rfb1.tex", file}, DiffOptions{true}, diff);
  if (read.builds && !contradicted) {
    check(diff_status == 0, "no change");
    check(diff.str() ==
              "settled: 0\nnewly implied: 0\nnewly not implied: 0\nchanged strength: 0\nlost: "
              "0\nnewly asked: 0\n",
          "no pair changed");
  } else {
    check(diff_status == 2, "trouble");
    check(diff.str() == printed + printed, "both versions reported as --check reports them");
  }
  return 0;
}
