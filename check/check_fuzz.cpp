// Fuzzes tabfill --check and --diff on arbitrary reference files:
// - the summary line counts the errors, warnings and notes printed, and
//   every diagnostic names the file and, when it has one, a line of it;
//   one with a column is followed by the line as read and a caret line
//   whose '^' stands in that line; only errors say "contradicted";
// - the JSON document parses and counts what the lines count;
// - when tabfill would build the tables, --check reports a contradiction
//   exactly when the closure sweep ends in a Problem;
// - a file compared with itself changes nothing, unless it cannot be
//   compared, and then it is reported as --check reports it.

#include <nlohmann/json.hpp>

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
    if (std::size_t colon = place.find(':', 1); colon != std::string_view::npos) {
      std::size_t column = std::stoul(std::string(place.substr(colon + 1)));
      check(column >= 1, "a column from 1");
      std::string echoed, carets;
      check(static_cast<bool>(std::getline(printed, echoed)) &&
                static_cast<bool>(std::getline(printed, carets)),
            "the line as read and the carets follow");
      std::size_t caret = carets.find('^');
      check(caret != std::string::npos && caret <= echoed.size() &&
                carets.find_first_not_of(" ^~") == std::string::npos,
            "the caret line marks the echoed line");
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

  std::ostringstream json;
  CheckOptions as_json;
  as_json.json = true;
  check(run_check("rfb1.tex", file, as_json, json) == status, "the same status as JSON");
  nlohmann::json document = nlohmann::json::parse(json.str());
  check(summary == summary_line({document["errors"].get<int>(), document["warnings"].get<int>(),
                                 document["notes"].get<int>()}) +
                       "\n",
        "JSON counts what the lines count");

  ReadReference read = read_reference(text);
  // From the messages, not the printed text: an echoed line may hold any
  // word.
  bool contradicted = false;
  for (const nlohmann::json& d : document["diagnostics"]) {
    contradicted |= d["message"].get<std::string>().find(" is contradicted by a chain of ") !=
                    std::string::npos;
  }
  if (read.builds) {
    CodeTable table1 = read.table1;
    NumberTable table2(table1.size(), std::vector<int16_t>(table1.size(), 0));
    check(closure_sweep(table1, table2).has_value() == contradicted,
          "a contradiction exactly when the sweep finds one");
  }

  std::ostringstream diff, diff_err;
  int diff_status =
      run_diff({"rfb1.tex", file}, {"rfb1.tex", file}, DiffOptions{true}, diff, diff_err);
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
