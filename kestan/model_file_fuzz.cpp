// Fuzzes the model file reader on arbitrary model files.
//
// The entries the reader delivers must be exactly those of the grammar,
// here transcribed a second time on the file's lines as the marker tests
// describe them (the 12-character signature of a models statement line
// included); a rewind must deliver the same entries again; every form
// number delivered is a form of the table, every name fits its storage,
// every list holds at most its hundred forms.
//
// Input: the first byte gives `last` and which file name is used; the rest
// is the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/testing/transcript.h"
#include "fuzz/fuzz_support.h"
#include "kestan/model_file.h"

namespace {

// The lines of a file as a text-mode reader meets them: split at LF, the CR
// of a CR LF line end dropped, no empty line after a final line end.
std::vector<std::string> lines_of(std::string_view file) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    size_t end = file.find('\n');
    std::string line(file.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
  }
  return lines;
}

std::string chars(const std::string& line, size_t from, size_t count) {
  return from >= line.size() ? std::string() : line.substr(from, count);
}

bool entry_start(const std::string& line) {
  std::string first;
  for (size_t i = 0; i < line.size() && line[i] != ' '; ++i) first += line[i];
  return first == "\\bigskip\\noindent" || first == "\\smallskip\\noindent";
}

// Where the name of a name line begins, if the line is one.
std::optional<size_t> name_start(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (chars(line, i, 5) != "$\\Cal") return std::nullopt;
  return i + 5;
}

// Where the words of a models statement begin, if the line is one.
std::optional<size_t> models_words(const std::string& line) {
  if (line.empty() || line[0] != '$') return std::nullopt;
  size_t second = std::string::npos;
  for (size_t i = 5; i < line.size(); ++i) {
    if (line[i] == '$') {
      second = i;
      break;
    }
  }
  if (second == std::string::npos) return std::nullopt;
  size_t backslash = std::string::npos;
  for (size_t i = 0; i < second; ++i) {
    if (line[i] == '\\') backslash = i;
  }
  if (backslash == std::string::npos) return std::nullopt;
  std::string seven = chars(line, backslash, 7);
  if (seven.size() < 7) return std::nullopt;
  std::string test12 = chars(line, 0, 5) + seven;
  if (test12 != "$\\Cal\\models") return std::nullopt;
  return backslash + 7;
}

// Where the words of an In statement begin, if the line is one.
std::optional<size_t> in_words(const std::string& line) {
  if (chars(line, 0, 2) != "In" || chars(line, 3, 5) != "$\\Cal") return std::nullopt;
  for (size_t i = 8; i < line.size(); ++i) {
    if (line[i] == '$') {
      if (chars(line, i + 1, 6) != ", form") return std::nullopt;
      return i + 7;
    }
  }
  return std::nullopt;
}

bool delimiter(char c) { return c == ' ' || c == ',' || c == '('; }

// The entries of the grammar, read from the lines.
std::vector<ModelEntry> grammar_entries(const std::vector<std::string>& lines, int last) {
  std::vector<ModelEntry> entries;
  size_t n = 0;  // the next line to read
  for (;;) {
    while (n < lines.size() && !entry_start(lines[n])) ++n;
    if (n++ >= lines.size()) return entries;
    while (n < lines.size() && !name_start(lines[n])) ++n;
    if (n >= lines.size()) return entries;
    ModelEntry entry;
    const std::string& name_line = lines[n];
    for (size_t i = *name_start(name_line); i < name_line.size() && name_line[i] != '$'; ++i) {
      if (entry.name.size() < 29) entry.name += name_line[i];
    }
    ++n;
    std::optional<size_t> words;
    bool models = false;
    for (; n < lines.size(); ++n) {
      if ((words = models_words(lines[n]))) {
        models = true;
        break;
      }
      if ((words = in_words(lines[n]))) break;
    }
    if (n >= lines.size()) return entries;
    // The words, over as many lines as they take.
    bool true_list = models;
    size_t pos = *words;
    bool ended = false;
    for (;;) {
      while (n < lines.size() && pos >= lines[n].size()) {
        ++n;
        pos = 0;
      }
      if (n >= lines.size()) return entries;  // the file ends inside the entry
      const std::string& line = lines[n];
      if (delimiter(line[pos])) {
        ++pos;
        continue;
      }
      std::string word;
      while (pos < line.size() && !delimiter(line[pos])) word += line[pos++];
      if (true_list && word == "but") {
        true_list = false;
        continue;
      }
      if (!true_list && word == "false.") {
        ended = true;
        break;
      }
      bool digits = !word.empty() && word.size() <= 24;
      long value = 0;
      for (char c : word) {
        digits = digits && c >= '0' && c <= '9';
        if (digits && value <= 100000) value = value * 10 + (c - '0');
      }
      std::vector<int16_t>& list = true_list ? entry.true_forms : entry.false_forms;
      if (digits && value <= last && list.size() < 100) list.push_back(static_cast<int16_t>(value));
    }
    if (ended) entries.push_back(entry);
    ++n;  // the rest of the line that holds "false." is passed over
  }
}

bool same(const ModelEntry& a, const ModelEntry& b) {
  return a.name == b.name && a.true_forms == b.true_forms && a.false_forms == b.false_forms;
}

std::vector<ModelEntry> read_all(ModelFile& file, size_t most) {
  std::vector<ModelEntry> entries;
  while (std::optional<ModelEntry> entry = file.next_entry()) {
    entries.push_back(*entry);
    check(entries.size() <= most, "no more entries than the file has lines");
  }
  return entries;
}

void check_entries(const std::vector<ModelEntry>& got, const std::vector<ModelEntry>& want,
                   int last) {
  check(got.size() == want.size(), "as many entries as the grammar gives");
  for (size_t i = 0; i < got.size(); ++i) check(same(got[i], want[i]), "entry as the grammar");
  for (const ModelEntry& entry : got) {
    check(entry.name.size() <= kMaxModelName, "name fits");
    check(entry.name.find('$') == std::string::npos, "name ends before its dollar sign");
    check(entry.true_forms.size() <= kMaxListed && entry.false_forms.size() <= kMaxListed,
          "lists fit");
    for (const auto* list : {&entry.true_forms, &entry.false_forms}) {
      for (int16_t form : *list) check(form >= 0 && form <= last, "form of the table");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  if (size == 0) return 0;
  int last = (data[0] & 0x7f) * 8;
  const char* name = (data[0] & 0x80) ? "models.dat" : "models.tex";
  std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::filesystem::remove(folder.path() / "models.tex");
  std::filesystem::remove(folder.path() / "models.dat");
  folder.write(name, file);

  std::vector<std::string> lines = lines_of(file);
  std::vector<ModelEntry> want = grammar_entries(lines, last);
  ModelFile models;
  check(models.open(folder.path(), last), "the model file opens");
  std::vector<ModelEntry> first = read_all(models, lines.size());
  check_entries(first, want, last);
  // Reading on at the end finds nothing more; a rewind reads the same again.
  check(!models.next_entry(), "nothing after the end");
  models.rewind();
  std::vector<ModelEntry> again = read_all(models, lines.size());
  check_entries(again, want, last);
  models.close();
  return 0;
}
