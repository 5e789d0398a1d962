// Fuzzes tabfill's whole run: the confirmation prompt, the two passes over
// rfb1.tex, the fixed entries, the closure sweep and the writing of the
// table pair.
//
// The expected run is worked out independently of the program: the
// reference file read again as its entry lines are described, the starting
// table swept by the literal transcription of the sweep, the screen
// composed from the quoted texts. The run must show exactly that screen and
// leave exactly the files it implies, and on top of that:
// - table 1 written is the closure of the starting table, computed here
//   from chains of implications, and a Problem report comes exactly when
//   that closure makes a pair both an implication and a non-implication;
// - every table written reads back to the same tables;
// - every derived entry has a table 2 entry that explains it, and following
//   the explanations always ends at referenced entries;
// - a consistent reference file (drawn from a hidden order of the forms)
//   never gives a Problem report, and one drawn with contradictions always
//   does;
// - book1 and book2 change only together, only after "Done", and no other
//   file is left behind.
//
// Input: a control byte, then the bytes of rfb1.tex (after a byte that sets
// a memory limit for the tables, when the control byte asks for one), or the
// bytes a generated rfb1.tex is drawn from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tabfill/tabfill.h"
#include "closure/testing/closure_rules.h"
#include "closure/testing/literal_sweep.h"
#include "common/codes.h"
#include "common/fixed_entries.h"
#include "common/printf.h"
#include "common/table_file.h"
#include "common/table_file_reader.h"
#include "common/table_format.h"
#include "common/tables.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_reading.h"
#include "tools/reference_generator.h"

namespace {

// Larger databases are left to the sweep's own fuzzing, the tests and the
// benchmark: the run is the same, only slower.
constexpr int kMostRunForms = 64;

// ---- The screen of the two passes ----

struct Reading {
  std::string largest_line;            // the line that shows the largest form number
  std::optional<std::string> why_not;  // the reason no tables can be made
  int max = 0;
};

Reading first_reading(const std::vector<std::string>& pieces) {
  FirstPass pass = first_pass(pieces);
  Reading reading;
  reading.max = pass.max;
  const char* head = "The largest form number in ";
  if (pass.too_long) {
    reading.largest_line =
        strprintf("\n%s%s%s%s\n", head, "rfb1.tex", " is ", pass.too_long->c_str());
    reading.why_not = "A form number has more than 9 digits, more than a form number can have.";
  } else {
    reading.largest_line = strprintf("\n%s%s%s%d\n", head, "rfb1.tex", " is ", reading.max);
    if (reading.max > 32767) {
      reading.why_not = "A form number above 32767 is beyond the 16-bit form numbers.";
    } else if (reading.max >= kMaxForms) {
      reading.why_not = "Form numbers above 999 cannot be written to book2.";
    } else if (reading.max == 0) {
      reading.why_not =
          "rfb1.tex gives no form number above 0, but the tables need the forms 0 and 1.";
    }
  }
  return reading;
}

// The second pass and the fixed entries: the starting table, and the
// duplicate messages in the order met.
CodeTable starting_table(const std::vector<std::string>& pieces, int max, std::string& messages) {
  SecondPass pass = second_pass(pieces, max);
  for (auto [row, col] : pass.duplicates) {
    messages +=
        strprintf("\n%s\n%s%d%s%d\n", "There are two rows in rfb1", "   for ", row, ", ", col);
  }
  CodeTable& table1 = pass.table1;
  put_fixed_entries(table1);
  return table1;
}

std::string problem_text(const Problem& p) {
  const std::vector<int>& f = p.forms;
  std::string text =
      strprintf("\n%s%4d%s%4d%s%4d%s%4d\n%s%4d%s%4d", "Problem:  ", f[0], " does not imply ", f[1],
                " but ", f[2], " implies ", f[3], " and ", f[4], " implies ", f[5]);
  if (p.forms.size() == 8) text += strprintf("%s%4d%s%4d", " and ", f[6], " implies ", f[7]);
  return text;
}

// ---- A consistent reference file ----

// Forms hold some of eight properties; form n implies form k when n has
// every property of k. Form 0 has none, form 1 all. Every entry drawn is
// true of this order, so no contradiction can follow.
std::string consistent_file(std::string_view bytes) {
  auto byte = [&](size_t i) -> unsigned {
    return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u;
  };
  int forms = 2 + static_cast<int>(byte(0) % 62);
  unsigned mask = byte(1) & 1 ? 0x0f : 0xff;  // fewer properties, more equivalent forms
  std::vector<unsigned> properties(static_cast<size_t>(forms));
  properties[1] = 0xff & mask;
  for (size_t f = 2; f < properties.size(); ++f) properties[f] = byte(f) & mask;
  auto holds = [&](int n, int k) {
    unsigned pk = properties[static_cast<size_t>(k)];
    return (properties[static_cast<size_t>(n)] & pk) == pk;
  };
  std::string file = "% entries drawn for the fuzzer\n\\settabs\\+\\indent&Form&Form&Code&\\cr\n";
  for (size_t i = static_cast<size_t>(forms); i + 2 < bytes.size(); i += 3) {
    int n = static_cast<int>(byte(i) % static_cast<unsigned>(forms));
    int k = static_cast<int>(byte(i + 1) % static_cast<unsigned>(forms));
    unsigned how = byte(i + 2);
    constexpr char kNotImplied[] = {code::kNotZf, code::kNotZf0, code::kOpen, code::kOpen};
    char code = holds(n, k) ? (how & 3 ? code::kImplies : code::kOpen) : kNotImplied[how & 3];
    switch ((how >> 2) & 7) {
      case 0:
        file += strprintf("\\+%d&%d&%c&\\ref{A}\\cr\n", n, k, code);
        break;
      case 1:
        file += strprintf("   \\+ %d & %d & %c%d\\cr\r\n", n, k, code, how % 10);
        break;
      case 2:
        file += strprintf("\\+&%d&%d&%c\\cr\nsome prose 12 and 34 and 5\n", k, n, code);
        file += strprintf("\\+{%d}{%d}{%c}\n", n, k, code);
        break;
      case 3:
        file += strprintf("\t\\+%d %d 3\n\\+%d %d %c", k, n, n, k, code);
        file += std::string(how % 120, ' ') + "\n";
        break;
      default:
        file += strprintf("\\+%d&%d&%c\\cr\n", n, k, code);
        break;
    }
  }
  return file;
}

// A file of the project's generator, with its options drawn from the bytes:
// consistent, or with contradictions put in on purpose.
int drawn_contradictions(std::string_view bytes) {
  unsigned b = bytes.size() > 11 ? static_cast<uint8_t>(bytes[11]) : 0u;
  return b % 4 == 0 ? 1 + static_cast<int>(b / 4 % 3) : 0;
}

GeneratedReference drawn_reference(std::string_view bytes) {
  auto byte = [&](size_t i) -> unsigned {
    return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u;
  };
  ReferenceOptions options;
  options.contradictions = drawn_contradictions(bytes);
  options.last = (options.contradictions ? 4 : 1) + static_cast<int>(byte(1) % 58);
  options.shape = static_cast<OrderShape>(byte(2) % 3);
  options.equivalent = (byte(3) % 5) / 10.0;
  options.layers = 1 + static_cast<int>(byte(4) % 6);
  options.layer_density = byte(5) / 255.0;
  options.listed = 0.5 + (byte(6) % 6) / 10.0;
  options.shortcuts = (byte(7) % 4) / 4.0;
  options.non_implications = (byte(8) % 4) / 2.0;
  options.open_questions = (byte(9) % 4) / 10.0;
  options.ignored = (byte(10) % 3) / 10.0;
  options.seed = 0;
  for (size_t i = 12; i < 20; ++i) options.seed = options.seed << 8 | byte(i);
  return generate_reference(options);
}

// ---- The run ----

const char* const kAnswers[] = {"y\n", "Y\r\n", "y\ny\n", "n\n", "", "yes\n", " y\n", "y"};

struct Expected {
  std::string screen;
  std::optional<CodeTable> table1;  // the tables written, when "Done"
  std::optional<NumberTable> table2;
  bool problem = false;
};

// Where the tables of `forms` forms run out of a memory limit, as the
// allocation takes it: each table's row references, then its rows one by
// one; the message for that place, if any.
std::optional<std::string> allocation_failure(size_t forms, std::optional<size_t> limit) {
  if (!limit) return std::nullopt;
  size_t left = *limit;
  const size_t reference = sizeof(std::vector<char>);
  for (size_t entry : {sizeof(char), sizeof(int16_t)}) {
    if (forms * reference > left) return strprintf("\n%s\n", "out of memory");
    left -= forms * reference;
    for (size_t row = 0; row < forms; ++row) {
      if (forms * entry > left) {
        return strprintf("\n%s%d\n", "out of memory at row ", static_cast<int>(row));
      }
      left -= forms * entry;
    }
  }
  return std::nullopt;
}

Expected expected_run(std::string_view answers, const std::optional<std::string>& file,
                      std::optional<size_t> limit, std::optional<Closure>& closure) {
  Expected e;
  e.screen =
      strprintf("\n%s\n%s\n%s\n%s\n", "This program creates the data files book1 and book2 which",
                "are used by other programs in the Kestan project.  The file",
                "rfb1.tex must be present and if the files book1 and book2",
                "are present they will be overwritten.");
  std::istringstream in{std::string(answers)};
  for (;;) {
    e.screen += strprintf("\n\n%s\n", "Do you want to continue? (y/n)");
    std::string line;
    if (!std::getline(in, line)) return e;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != "y" && line != "Y") return e;
    if (!file) {
      e.screen += strprintf("\n%s%s\n", "Can't open ", "rfb1.tex");
      continue;
    }
    std::vector<std::string> pieces = pieces_of(*file);
    Reading reading = first_reading(pieces);
    e.screen += reading.largest_line;
    if (reading.why_not) {
      e.screen += *reading.why_not + "\nbook1 and book2 were not written.\n";
      continue;
    }
    if (std::optional<std::string> failure = allocation_failure(reading.max + 1u, limit)) {
      e.screen += *failure;
      continue;
    }
    CodeTable table1 = starting_table(pieces, reading.max, e.screen);
    e.screen += strprintf("\n%s\n%s\n", "Calculating book1 and book2", "This will take a while");
    closure = closure_of(table1);
    size_t forms = table1.size();
    NumberTable table2(forms, std::vector<int16_t>(forms, 0));
    if (std::optional<Problem> problem = literal_sweep(table1, table2)) {
      e.screen += problem_text(*problem);
      e.problem = true;
      return e;
    }
    e.screen += strprintf("\n%s%s\n", "Caluclation complete - ", "now writing to book1 and book2");
    e.screen += strprintf("\n%s\n", "Done");
    e.table1 = table1;
    e.table2 = table2;
    return e;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  if (size == 0) return 0;
  unsigned control = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string_view answers = kAnswers[control & 7];
  bool generated = control & 8;
  bool earlier_pair = control & 16;
  bool no_file = (control & 0xe0) == 0xe0;

  // Generated files come from the fuzzer's own order of properties or from
  // the project's generator; those of the generator may be meant to
  // contradict themselves.
  std::optional<std::string> file;
  std::optional<bool> contradictory;
  std::optional<size_t> limit;
  if (!no_file && !generated) {
    // Now and then a memory limit for the tables, from the first byte.
    if ((control & 0x40) && !rest.empty()) {
      limit = static_cast<uint8_t>(rest[0]) * size_t{64};
      rest.remove_prefix(1);
    }
    file = std::string(rest);
  } else if (!no_file && (control & 0x20)) {
    GeneratedReference reference = drawn_reference(rest);
    file = reference.text;
    contradictory = drawn_contradictions(rest) > 0;
  } else if (!no_file) {
    file = consistent_file(rest);
    contradictory = false;
  }
  if (file) {
    Reading reading = first_reading(pieces_of(*file));
    if (!reading.why_not && reading.max >= kMostRunForms) return 0;
  }

  Files before;
  if (file) before["rfb1.tex"] = *file;
  if (earlier_pair) {
    before["book1"] = "an earlier book1\r\n";
    before["book2"] = "an earlier book2\r\n";
  }
  folder.reset(before);

  std::optional<Closure> closure;
  Expected want = expected_run(answers, file, limit, closure);
  Program tabfill = [&](std::istream& in, std::ostream& screen, const std::filesystem::path& path) {
    return run_tabfill(in, screen, path, TabfillOptions{limit, {}});
  };
  RunResult run = run_typed(tabfill, answers, folder).run;

  check(run.status == 1, "exit status 1");
  check(run.screen == want.screen, "the screen of the run");
  if (contradictory && closure) {
    check(want.problem == *contradictory, "a Problem report exactly for a contradictory file");
  }
  if (closure) {
    check(want.problem == closure->contradiction, "a Problem report exactly on a contradiction");
  }
  if (!want.table1) {
    check(run.files == before, "book1 and book2 untouched without Done");
    return 0;
  }
  check(closure && want.table1 == closure->table1, "table 1 is the closure of the starting table");
  check(!explanation_fault(*want.table1, *want.table2), "table 2 explains every derived entry");
  check(run.files == with(before, table_pair(format_code_table(*want.table1),
                                             format_number_table(*want.table2))),
        "book1 and book2 written with their stamp, nothing else left");
  int last = static_cast<int>(want.table1->size()) - 1;
  FormCount count = count_forms(run.files["book1"], kFieldWidth);
  check(count.status == CountStatus::ok && count.last == last, "book1 counts its forms");
  CodeTable table1(want.table1->size(), std::vector<char>(want.table1->size()));
  NumberTable table2(want.table1->size(), std::vector<int16_t>(want.table1->size()));
  check(read_code_rows(run.files["book1"], last, table1) == ReadStatus::complete &&
            table1 == *want.table1,
        "book1 reads back to table 1");
  check(read_number_rows(run.files["book2"], last, table2) == ReadStatus::complete &&
            table2 == *want.table2,
        "book2 reads back to table 2");
  return 0;
}
