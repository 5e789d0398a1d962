#ifndef KESTAN_MODEL_FILE_H_
#define KESTAN_MODEL_FILE_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

// One model as its entry in the model file states it.
struct ModelEntry {
  std::string name;                  // as cut out of the name line, leading blanks kept
  std::vector<int16_t> true_forms;   // forms stated true, in the order of the text
  std::vector<int16_t> false_forms;  // forms stated false, in the order of the text
};

// Longest name kept, longest word that can be a key word or a form number,
// and the most forms one list of an entry holds; what lies beyond is not kept.
constexpr size_t kMaxModelName = 29;
constexpr size_t kMaxWord = 24;
constexpr size_t kMaxListed = 100;

// The model file, models.tex or else models.dat, read entry by entry. The
// file is running TeX text that the reader never interprets: it keys on a
// few character sequences at fixed places of a line (with the CR of a CR LF
// line end removed) and on plain words, and skips every line that only
// resembles a marker.
class ModelFile {
 public:
  // Opens models.tex in `folder`, else models.dat; false when neither opens.
  // A name that stands for no regular file (a FIFO, a device, a folder) is
  // passed over as one that cannot be opened, and kept in `not_regular`.
  // Form numbers above `last` are dropped from every entry, so that each one
  // delivered indexes table 1.
  bool open(const std::filesystem::path& folder, int last);
  const std::vector<std::string>& not_regular() const { return not_regular_; }

  // Reads on to the end of the next complete entry; nothing at the end of
  // the file, and an entry the file ends inside is dropped.
  std::optional<ModelEntry> next_entry();

  // Back to the first line, for a repeated query.
  void rewind();
  void close();

 private:
  bool read_line();
  bool find_entry_start();
  bool find_name(std::string& name);
  bool read_statement(ModelEntry& entry);
  bool next_word(std::string& word);
  void append_form(std::vector<int16_t>& list, const std::string& word) const;

  std::istringstream file_;  // the whole file, read when opened
  std::vector<std::string> not_regular_;
  std::string line_;    // the current line without its line end
  size_t word_at_ = 0;  // where the words of a statement go on in line_
  int last_ = -1;
};

#endif  // KESTAN_MODEL_FILE_H_
