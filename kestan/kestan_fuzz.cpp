// Fuzzes kestan's whole dialogue: typed answers of any kind over a database
// that tabfill's sweep derived from a generated reference file, over tables
// of the right shape holding anything, or over fuzzed table files; with a
// generated model file, a fuzzed one, models.dat instead, or none.
//
// Whatever is typed, the run must end with exit status 1 without reading on
// after the input has ended, change no file but the copy file, and copy to
// that file only report text, with CR LF line ends. What the screen shows
// is checked against the tables:
// - each status line of item 2 and each final line of item 6 shows the
//   code of table 1 at its position;
// - each explanation of item 6 is a proof from referenced entries: every
//   link of its chains is a code "1", the chains start at the entry's row
//   and column, and the non-implication between their ends is referenced,
//   of the entry's own kind when the tables are tabfill's;
// - on tabfill's tables every derived entry is explained;
// - the models item 7 lists for a generated model file are exactly those
//   whose entries, reduced and matched through table 1, meet the forms of
//   its heading.
//
// Input: a control byte, eight bytes for the database, the typed answers,
// then after a NUL byte the bytes of the fuzzed files, book1, book2 and the
// model file, separated by NUL bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "closure/sweep.h"
#include "common/codes.h"
#include "common/printf.h"
#include "common/table_file.h"
#include "common/table_file_reader.h"
#include "common/table_format.h"
#include "fuzz/fuzz_support.h"
#include "kestan/kestan.h"
#include "kestan/model_file.h"
#include "kestan/testing/kestan_fixture.h"
#include "tools/reference_generator.h"

namespace {

struct Database {
  Files files;
  bool tabfills = false;  // the tables are those tabfill writes
};

unsigned byte_at(std::string_view bytes, size_t i) {
  return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u;
}

int last_of(unsigned control) {
  static const int kLast[] = {2, 5, 9, 18, 19, 25, 40, 60};
  return kLast[control >> 5];
}

// book1 and book2 as tabfill writes them, from a consistent generated file.
std::optional<Database> derived_database(int last, std::string_view bytes) {
  ReferenceOptions options;
  options.last = last;
  options.shape = static_cast<OrderShape>(byte_at(bytes, 0) % 3);
  options.equivalent = (byte_at(bytes, 1) % 5) / 10.0;
  options.layers = 1 + static_cast<int>(byte_at(bytes, 2) % 6);
  options.layer_density = byte_at(bytes, 3) / 255.0;
  options.shortcuts = (byte_at(bytes, 4) % 4) / 4.0;
  options.non_implications = (byte_at(bytes, 5) % 4) / 2.0;
  options.open_questions = (byte_at(bytes, 6) % 4) / 10.0;
  options.seed = byte_at(bytes, 7) + 1;
  GeneratedReference reference = generate_reference(options);
  CodeTable table1 = reference.table1;
  NumberTable table2(table1.size(), std::vector<int16_t>(table1.size(), 0));
  check(!closure_sweep(table1, table2), "a consistent file gives no Problem report");
  return Database{{{"book1", format_code_table(table1)}, {"book2", format_number_table(table2)}},
                  true};
}

// Tables of the right shape that hold anything: codes "0" to "7" mostly,
// now and then another character, table 2 entries in and out of range.
Database shaped_database(int last, std::string_view bytes) {
  size_t forms = static_cast<size_t>(last) + 1;
  CodeTable table1(forms, std::vector<char>(forms));
  NumberTable table2(forms, std::vector<int16_t>(forms));
  uint32_t state = 1;
  for (unsigned b : std::string_view(bytes.substr(0, 8))) state = state * 31 + b;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  for (size_t x = 0; x < forms; ++x) {
    for (size_t y = 0; y < forms; ++y) {
      unsigned r = next();
      table1[x][y] =
          r % 61 == 0 ? "x9#"[r % 3] : static_cast<char>(code::kUnknown + r % kCodeCount);
      table2[x][y] = static_cast<int16_t>(static_cast<int>(next() % (forms + 4)) - 2);
    }
  }
  return Database{{{"book1", format_code_table(table1)}, {"book2", format_number_table(table2)}},
                  false};
}

// A model file whose names are " M" and a number, so that none can be
// mistaken for a text of the dialogue.
std::string generated_models(int last, std::string_view bytes) {
  std::string file = "Models drawn for the fuzzer\n";
  unsigned entries = byte_at(bytes, 0) % 7;
  auto form = [&](size_t i) { return static_cast<int>(byte_at(bytes, i) % (last + 3)); };
  for (unsigned e = 0; e < entries; ++e) {
    size_t b = 1 + e * 6;
    file += e % 2 ? "\\smallskip\\noindent\n" : "\\bigskip\\noindent\n";
    file += strprintf("$\\Cal M%u$ a model.\n", e);
    if (byte_at(bytes, b) % 3 == 0) {
      file +=
          strprintf("In $\\Cal M%u$, forms %d and %d are false.\n", e, form(b + 1), form(b + 2));
    } else {
      file += strprintf(
          "$\\Cal M%u\\models$ %d, %d (and hence %d) but forms %d,\n%d and %d are false.\n", e,
          form(b + 1), form(b + 2), form(b + 3), form(b + 4), form(b + 5), form(b + 1));
    }
  }
  return file;
}

// Tables as kestan loads them from the files, when they load.
struct Loaded {
  CodeTable table1;
  NumberTable table2;
};

std::optional<Loaded> loaded(const Files& files) {
  auto book1 = files.find("book1");
  auto book2 = files.find("book2");
  if (book1 == files.end() || book2 == files.end()) return std::nullopt;
  FormCount count = count_forms(book1->second, kFieldWidth);
  if (count.status != CountStatus::ok) return std::nullopt;
  size_t forms = static_cast<size_t>(count.last + 1);
  Loaded tables{CodeTable(forms, std::vector<char>(forms, '\0')),
                NumberTable(forms, std::vector<int16_t>(forms, 0))};
  read_code_rows(book1->second, count.last, tables.table1);
  read_number_rows(book2->second, count.last, tables.table2);
  return tables;
}

// ---- Reading the screen ----

// Every occurrence of `marker` in `text`, as the position after it.
std::vector<size_t> after_each(const std::string& text, std::string_view marker) {
  std::vector<size_t> found;
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    found.push_back(at + marker.size());
  }
  return found;
}

// Reads "%d" at `at`, moving past it.
std::optional<int> number_at(const std::string& text, size_t& at) {
  size_t start = at;
  if (at < text.size() && text[at] == '-') ++at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  if (at == start || (at == start + 1 && text[start] == '-')) return std::nullopt;
  return std::stoi(text.substr(start, at - start));
}

bool takes(const std::string& text, size_t& at, std::string_view piece) {
  if (text.compare(at, piece.size(), piece) != 0) return false;
  at += piece.size();
  return true;
}

bool is_form(const Loaded& t, int form) {
  return form >= 0 && static_cast<size_t>(form) < t.table1.size();
}

char code_at(const Loaded& t, int row, int col) {
  check(is_form(t, row) && is_form(t, col), "a position shown lies in the table");
  return t.table1[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Item 2: "The entry at position (  n,  k) is c".
void check_status_lines(const std::string& screen, const Loaded& t) {
  for (size_t at : after_each(screen, "\n\nThe entry at position (")) {
    while (at < screen.size() && screen[at] == ' ') ++at;
    std::optional<int> n = number_at(screen, at);
    check(n && takes(screen, at, ","), "status line: row");
    while (at < screen.size() && screen[at] == ' ') ++at;
    std::optional<int> k = number_at(screen, at);
    check(k && takes(screen, at, ") is "), "status line: column");
    check(at < screen.size() && screen[at] == code_at(t, *n, *k), "status line shows the code");
  }
}

// The forms of a chain written as "form a<joint>form b<joint>...form z",
// line ends anywhere between pieces. `at` moves past the last form.
std::vector<int> chain_at(const std::string& text, size_t& at, std::string_view joint) {
  std::vector<int> forms;
  for (;;) {
    check(takes(text, at, "form "), "chain: a piece begins with form");
    std::optional<int> form = number_at(text, at);
    check(form.has_value(), "chain: a form number");
    forms.push_back(*form);
    size_t before = at;
    if (!takes(text, at, joint)) return forms;
    if (at < text.size() && text[at] == '\n') ++at;
    if (text.compare(at, 5, "form ") != 0) {
      at = before;
      return forms;
    }
  }
}

void check_links(const Loaded& t, const std::vector<int>& chain, bool implied_by) {
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    int from = implied_by ? chain[i + 1] : chain[i];
    int to = implied_by ? chain[i] : chain[i + 1];
    check(code_at(t, from, to) == code::kImplies,
          "every link of a chain is a referenced implication");
  }
}

// Item 3: each list holds exactly the forms whose entry holds a code of its
// group, ten to a line, each as "%4d,".
void check_form_lists(const std::string& screen, const Loaded& t) {
  struct List {
    const char* head;
    const char* tail;
    bool scans_column;
    bool (*in_group)(char code);
  };
  const List lists[] = {
      {"\n\nThe following forms imply form ", " in ZF^0.\n", true, is_implication},
      {"\n\nForm ", " implies the following forms in ZF^0:  \n", false, is_implication},
      {"\n\nThe following forms do not imply form ", " in ZF^0\n", true, is_zf0_non_implication},
      {"\n\nThe following forms do not imply form ", " in ZF\n", true, is_zf_non_implication},
      {"\n\nForm ", " does not imply the following forms in ZF^0:  \n", false,
       is_zf0_non_implication},
      {"\n\nForm ", " does not imply the following forms in ZF:  \n", false, is_zf_non_implication},
  };
  for (const List& list : lists) {
    for (size_t at : after_each(screen, list.head)) {
      std::optional<int> f = number_at(screen, at);
      if (!f || !takes(screen, at, list.tail)) continue;
      check(is_form(t, *f), "item 3 reports on a form of the table");
      std::string want;
      int counter = 0;
      for (int m = 0; static_cast<size_t>(m) < t.table1.size(); ++m) {
        char code = list.scans_column ? code_at(t, m, *f) : code_at(t, *f, m);
        if (!list.in_group(code)) continue;
        want += strprintf("%4d,", m);
        if (++counter == 10) {
          want += "\n";
          counter = 0;
        }
      }
      check(screen.compare(at, want.size(), want) == 0, "item 3 lists exactly its forms");
      size_t end = at + want.size();
      check(end == screen.size() || screen[end] == '\n', "a line end or the end after a list");
    }
  }
}

// A number written right-aligned: the blanks before it, then the number.
std::optional<int> field_at(const std::string& text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return number_at(text, at);
}

// Items 4 and 5: every cell that shows a code shows the code of table 1 at
// its row and column label. In item 4 every column label has its code in
// every row; in item 5 a cell past the chosen block is blank.
void check_pages(const std::string& screen, const Loaded& t) {
  // One page from its column line to its footer; the position after it.
  auto page_at = [&](size_t at, bool list_view, std::string_view hint) {
    check(takes(screen, at, "      "), "page: the column line");
    std::vector<int> labels;
    while (screen.compare(at, 2, "\n\n") != 0) {
      size_t field_end = at + 4;
      std::optional<int> label = field_at(screen, at);
      check(label && at == field_end, "page: a column label in four characters");
      labels.push_back(*label);
    }
    at += 2;
    while (!takes(screen, at, "page")) {
      if (takes(screen, at, "\n")) continue;  // the empty line after every sixth row
      std::optional<int> row = field_at(screen, at);
      check(row && takes(screen, at, "   "), "page: a row label");
      for (int col : labels) {
        check(screen.compare(at, 3, "   ") == 0 && at + 3 < screen.size(), "page: a cell");
        char c = screen[at + 3];
        if (c != ' ' || list_view) {
          check(c == code_at(t, *row, col), "a cell shows the code at its row and column");
        }
        at += 4;
      }
      if (list_view) {
        while (screen.compare(at, 4, "    ") == 0) at += 4;
      }
      check(takes(screen, at, "\n"), "page: the end of a row line");
    }
    check(field_at(screen, at).has_value() && takes(screen, at, hint), "page: the footer");
    return at;
  };
  // A word typed at the menu is echoed after the menu's empty lines, so only
  // a whole range line begins an item 5 page.
  for (size_t at : after_each(screen, "\n\nrows ")) {
    bool range_line = field_at(screen, at) && takes(screen, at, " to ") && field_at(screen, at) &&
                      takes(screen, at, "   columns ") && field_at(screen, at) &&
                      takes(screen, at, " to ") && field_at(screen, at) && takes(screen, at, "\n");
    if (range_line) page_at(at, false, "        press <enter> for next page");
  }
  for (size_t at : after_each(screen, "\n\n Enter the form numbers separated by <enter>\n")) {
    // A page follows another directly: the pause between them shows nothing.
    while (screen.compare(at, 7, "\n      ") == 0) {
      at = page_at(at + 1, true, "        type n <enter> for next page");
    }
  }
}

// Item 6: after the range notice, either the refusal, or a report and the
// final line "The entry at position r,c is  x".
void check_explanations(const std::string& screen, const Loaded& t, bool tabfills) {
  const std::string_view notice =
      "Both the row and column number you enter must be between \n 0 and ";
  for (size_t at : after_each(screen, notice)) {
    while (at < screen.size() && screen[at] != '\n') ++at;
    size_t start = ++at;
    size_t final_line = screen.find("\nThe entry at position ", start);
    // The input ended at the question, or the answer was refused.
    if (start >= screen.size()) continue;
    if (screen.compare(start, 43, "\nForm numbers must be non-negative integers") == 0) continue;
    check(final_line != std::string::npos, "item 6 ends with its final line");
    size_t f = final_line + std::string_view("\nThe entry at position ").size();
    std::optional<int> row = number_at(screen, f);
    check(row && takes(screen, f, ","), "final line: row");
    std::optional<int> col = number_at(screen, f);
    check(col && takes(screen, f, " is  "), "final line: column");
    char code = code_at(t, *row, *col);
    check(f < screen.size() && screen[f] == code, "final line shows the code");
    std::string text = screen.substr(start, final_line - start);
    if (text.find("Table 2 does not explain") != std::string::npos) {
      check(!tabfills, "tabfill's tables explain every derived entry");
      continue;
    }
    size_t p = 0;
    if (code == code::kDerivedImplies) {
      check(takes(text, p,
                  strprintf("Form %d implies form %d\nbecause of the following "
                            "implications\nall of which are referenced in RFB1\n",
                            *row, *col)),
            "implication report header");
      std::vector<int> chain = chain_at(text, p, " implies ");
      check(chain.size() >= 3 && chain.front() == *row && chain.back() == *col,
            "the chain runs from the row form through another to the column form");
      check_links(t, chain, false);
      check(text.substr(p) == "\n", "nothing after the chain");
    } else if (is_derived_non_implication(code)) {
      check(takes(text, p,
                  strprintf("\nForm %d does not imply form %d because of the "
                            "following,\nall of which are referenced in RFB1:\n",
                            *row, *col)),
            "non-implication report header");
      std::vector<int> rows{*row}, cols{*col};
      if (text.find(" is implied by ", p) != std::string::npos) {
        rows = chain_at(text, p, " is implied by ");
        check(takes(text, p, "\nand\n"), "and after the row chain");
      }
      size_t before_cols = p;
      std::vector<int> maybe = chain_at(text, p, " implies ");
      if (maybe.size() > 1) {
        cols = maybe;
        check(takes(text, p, "\nand\n"), "and after the column chain");
      } else {
        p = before_cols;
      }
      check(rows.front() == *row && cols.front() == *col, "the chains start at the entry");
      check_links(t, rows, true);
      check_links(t, cols, false);
      check(takes(text, p, strprintf("form %d does not imply form %d\n", rows.back(), cols.back())),
            "the non-implication between the chains' ends");
      char end = code_at(t, rows.back(), cols.back());
      check(is_referenced_non_implication(end), "the non-implication is referenced");
      if (tabfills) check(derived_of(end) == code, "of the entry's own kind");
      check(p == text.size(), "nothing after the report");
    }
  }
}

// Item 7: the heading's forms, and the names listed under it.
void check_model_lists(const std::string& screen, const Loaded& t,
                       const FuzzFolder& models_folder) {
  const std::string_view closing = "\n\nRepeat Program with a new list of forms? ---";
  for (size_t end : after_each(screen, "\nin the following models\n")) {
    size_t head = screen.rfind("\nForm", end);
    size_t p = head + 5;
    takes(screen, p, "s");
    takes(screen, p, " ");
    std::vector<int16_t> lists[2];
    for (auto& list : lists) {
      while (std::optional<int> form = number_at(screen, p)) {
        check(takes(screen, p, ", "), "heading: a comma after each form");
        list.push_back(static_cast<int16_t>(*form));
      }
      if (&list == &lists[0]) {
        check(takes(screen, p, lists[0].size() >= 2 ? "are true\nand form" : "is true\nand form"),
              "heading: true");
        takes(screen, p, "s");
        takes(screen, p, " ");
      }
    }
    size_t close = screen.find(closing, end);
    check(close != std::string::npos, "the names end at the closing prompt");
    std::string listed = screen.substr(end, close - end);

    std::string expected;
    ModelFile models;
    check(models.open(models_folder.path(), static_cast<int>(t.table1.size()) - 1),
          "the model file opens");
    auto implies = [&](int p1, int q) {
      return is_implication(t.table1[static_cast<size_t>(p1)][static_cast<size_t>(q)]);
    };
    while (std::optional<ModelEntry> entry = models.next_entry()) {
      auto reduce = [&](std::vector<int16_t>& list, bool true_list) {
        for (size_t i = 0; i < list.size(); ++i) {
          for (size_t j = 0; j < list.size(); ++j) {
            if (j == i || list[i] < 0 || list[j] < 0) continue;
            if (true_list ? implies(list[i], list[j]) : implies(list[j], list[i])) list[j] = -1;
          }
        }
      };
      reduce(entry->true_forms, true);
      reduce(entry->false_forms, false);
      bool match = true;
      for (int16_t form : lists[0]) {
        match = match &&
                (form == 0 || std::any_of(entry->true_forms.begin(), entry->true_forms.end(),
                                          [&](int16_t m) { return m >= 0 && implies(m, form); }));
      }
      for (int16_t form : lists[1]) {
        match = match &&
                (form == 1 || std::any_of(entry->false_forms.begin(), entry->false_forms.end(),
                                          [&](int16_t m) { return m >= 0 && implies(form, m); }));
      }
      if (match) expected += entry->name + "\n";
    }
    check(listed == expected, "item 7 lists exactly the matching models");
  }
}

// The copy file holds report text only; with a fuzzed model file, model
// names may be any text, so only the order of its characters is checked.
void check_copy_file(const std::string& copy, const std::string& screen, bool names_known) {
  for (size_t i = 0; i < copy.size(); ++i) {
    if (copy[i] == '\n') check(i > 0 && copy[i - 1] == '\r', "CR LF line ends in the copy file");
  }
  if (names_known) {
    for (std::string_view prompt :
         {"MAIN MENU", "Return to main menu", "Type <enter> for more.", "would you like",
          "Enter the", "Repeat Program", "Both the row and column", "Form numbers must be",
          "is not a valid response", "Separate form numbers"}) {
      check(copy.find(prompt) == std::string::npos, "no question or prompt in the copy file");
    }
  }
  // In screen form, the copy's characters appear on the screen in order.
  std::string text;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (!(copy[i] == '\r' && i + 1 < copy.size() && copy[i + 1] == '\n')) text += copy[i];
  }
  size_t s = 0;
  for (char c : text) {
    s = screen.find(c, s);
    check(s != std::string::npos, "the copy file repeats what the screen showed");
    ++s;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  if (size < 9) return 0;
  unsigned control = data[0];
  std::string_view seed(reinterpret_cast<const char*>(data) + 1, 8);
  std::string_view rest(reinterpret_cast<const char*>(data) + 9, size - 9);
  size_t nul = rest.find('\0');
  std::string typed = without_slashes(rest.substr(0, nul));
  std::vector<std::string> fuzzed;
  for (std::string_view tail = nul == std::string_view::npos ? "" : rest.substr(nul + 1);
       fuzzed.size() < 3;) {
    size_t cut = tail.find('\0');
    fuzzed.emplace_back(tail.substr(0, cut));
    tail = cut == std::string_view::npos ? "" : tail.substr(cut + 1);
  }
  int last = last_of(control);

  std::optional<Database> database;
  switch (control & 3) {
    case 0:
    case 1:
      database = derived_database(last, seed);
      break;
    case 2:
      database = shaped_database(last, seed);
      break;
    case 3:
      // An empty part stands for a missing file.
      database = Database{{}, false};
      if (!fuzzed[0].empty()) database->files["book1"] = fuzzed[0];
      if (!fuzzed[1].empty()) database->files["book2"] = fuzzed[1];
      break;
  }
  Files before = database->files;
  bool generated_models_file = false;
  switch ((control >> 2) & 3) {
    case 0:
      before["models.tex"] = generated_models(last, seed);
      generated_models_file = true;
      break;
    case 1:
      break;
    case 2:
      before["models.tex"] = fuzzed[2];
      break;
    case 3:
      before["models.dat"] = generated_models(last, seed);
      generated_models_file = true;
      break;
  }
  if (control & 16) before["old.txt"] = "an earlier file\r\n";
  folder.reset(before);

  RunResult run = run_typed(&run_kestan, typed, folder).run;
  const std::string& screen = run.screen;
  Files& after = run.files;

  check(run.status == 1, "exit status 1");
  check(screen.starts_with("\n\n              Reading in the data base.\n"), "the opening text");

  // At most one file is new or changed: the copy file.
  std::optional<std::string> changed = changed_file(before, after);
  if (changed) check_copy_file(after[*changed], screen, (control >> 2 & 3) != 2);

  std::optional<Loaded> tables = loaded(database->files);
  if (database->tabfills) {
    check(tables.has_value() && screen.starts_with(startup_screen(last)), "tabfill's tables load");
  }
  if (!tables || tables->table1.empty()) return 0;
  check_status_lines(screen, *tables);
  check_explanations(screen, *tables, database->tabfills);
  check_form_lists(screen, *tables);
  check_pages(screen, *tables);
  // The model file as it was, unless the copy file took its name.
  if (generated_models_file && !(changed && changed->starts_with("models."))) {
    static FuzzFolder models_folder;
    models_folder.reset(before);
    check_model_lists(screen, *tables, models_folder);
  }
  return 0;
}
