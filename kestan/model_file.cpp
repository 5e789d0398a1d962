#include "kestan/model_file.h"

#include <algorithm>
#include <string_view>

#include "common/crlf.h"
#include "common/decimal.h"
#include "common/regular_file.h"

namespace {

constexpr std::string_view kCal = "$\\Cal";
constexpr std::string_view kModels = "\\models";
constexpr std::string_view kInForm = ", form";

// Which statement a line opens, and where its words begin.
struct Statement {
  bool models = false;  // a models statement; otherwise an In statement
  size_t words = 0;
};

bool at(std::string_view line, size_t pos, std::string_view text) {
  return pos <= line.size() && line.substr(pos).starts_with(text);
}

// The first word, up to the first blank, is exactly one of the two markers;
// a tab or anything else glued to a marker makes it another word.
bool is_entry_start(std::string_view line) {
  std::string_view first = line.substr(0, line.find(' '));
  return first == "\\bigskip\\noindent" || first == "\\smallskip\\noindent";
}

// The name of a name line: after "$\Cal", which may follow blanks, up to the
// next "$", or to the line end when there is none.
std::optional<std::string> name_of(std::string_view line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || !at(line, start, kCal)) return std::nullopt;
  std::string_view rest = line.substr(start + kCal.size());
  rest = rest.substr(0, rest.find('$'));
  return std::string(rest.substr(0, kMaxModelName));
}

// "$\Cal" at the first character, and "\models" at the last backslash before
// the first "$" from the sixth character on. The words begin after "\models".
std::optional<size_t> models_statement(std::string_view line) {
  if (!at(line, 0, kCal)) return std::nullopt;
  size_t dollar = line.find('$', kCal.size());
  if (dollar == std::string_view::npos) return std::nullopt;
  size_t backslash = line.substr(0, dollar).rfind('\\');
  if (!at(line, backslash, kModels)) return std::nullopt;
  return backslash + kModels.size();
}

// "In", any third character, "$\Cal" as the fourth to eighth, and ", form"
// right after the first "$" from the ninth character on. The words begin
// after ", form".
std::optional<size_t> in_statement(std::string_view line) {
  constexpr size_t kCalAt = 3;
  if (!at(line, 0, "In") || !at(line, kCalAt, kCal)) return std::nullopt;
  size_t dollar = line.find('$', kCalAt + kCal.size());
  if (dollar == std::string_view::npos || !at(line, dollar + 1, kInForm)) return std::nullopt;
  return dollar + 1 + kInForm.size();
}

std::optional<Statement> statement_of(std::string_view line) {
  if (std::optional<size_t> words = models_statement(line)) return Statement{true, *words};
  if (std::optional<size_t> words = in_statement(line)) return Statement{false, *words};
  return std::nullopt;
}

bool is_delimiter(char c) { return c == ' ' || c == ',' || c == '('; }

// The value of a word of decimal digits only, held at 32767 beyond 16 bits.
std::optional<int> form_number(const std::string& word) {
  if (word.empty() || word.size() > kMaxWord) return std::nullopt;
  if (!std::all_of(word.begin(), word.end(), is_decimal_digit)) return std::nullopt;
  Decimal<int16_t> value;
  value.add(word);
  return value.value();
}

}  // namespace

bool ModelFile::open(const std::filesystem::path& folder, int last) {
  last_ = last;
  not_regular_.clear();
  for (const char* name : {"models.tex", "models.dat"}) {
    FileText text = read_regular_file(folder / name);
    if (text.status == OpenStatus::not_regular) not_regular_.push_back(name);
    if (text.status != OpenStatus::opened) continue;
    file_.clear();
    file_.str(std::move(text.bytes));
    return true;
  }
  return false;
}

std::optional<ModelEntry> ModelFile::next_entry() {
  ModelEntry entry;
  if (!find_entry_start() || !find_name(entry.name) || !read_statement(entry)) {
    return std::nullopt;
  }
  return entry;
}

void ModelFile::rewind() {
  file_.clear();
  file_.seekg(0);
}

void ModelFile::close() { file_.str(""); }

bool ModelFile::read_line() {
  if (!std::getline(file_, line_)) return false;
  strip_cr(line_);
  return true;
}

bool ModelFile::find_entry_start() {
  while (read_line()) {
    if (is_entry_start(line_)) return true;
  }
  return false;
}

// The lines after the entry start line up to the name line are skipped.
bool ModelFile::find_name(std::string& name) {
  while (read_line()) {
    if (std::optional<std::string> on_line = name_of(line_)) {
      name = std::move(*on_line);
      return true;
    }
  }
  return false;
}

// Seeks the statement line after the name line, skipping everything else
// (another entry's start and name lines included), and takes its forms: a
// models statement lists true forms up to "but" and false forms from there
// to "false."; an In statement lists false forms only, up to "false.".
bool ModelFile::read_statement(ModelEntry& entry) {
  std::optional<Statement> statement;
  while (!statement) {
    if (!read_line()) return false;
    statement = statement_of(line_);
  }
  word_at_ = statement->words;
  bool in_true_list = statement->models;
  std::string word;
  while (next_word(word)) {
    if (in_true_list && word == "but") {
      in_true_list = false;
    } else if (!in_true_list && word == "false.") {
      return true;
    } else {
      append_form(in_true_list ? entry.true_forms : entry.false_forms, word);
    }
  }
  return false;
}

// The next word from word_at_ on; at a line end the scan goes on at the first
// character of the next line. False when the file ends first.
bool ModelFile::next_word(std::string& word) {
  for (;;) {
    while (word_at_ < line_.size() && is_delimiter(line_[word_at_])) ++word_at_;
    if (word_at_ < line_.size()) break;
    if (!read_line()) return false;
    word_at_ = 0;
  }
  size_t start = word_at_;
  while (word_at_ < line_.size() && !is_delimiter(line_[word_at_])) ++word_at_;
  word.assign(line_, start, word_at_ - start);
  return true;
}

void ModelFile::append_form(std::vector<int16_t>& list, const std::string& word) const {
  std::optional<int> form = form_number(word);
  if (form && *form <= last_ && list.size() < kMaxListed) {
    list.push_back(static_cast<int16_t>(*form));
  }
}
