#ifndef KESTAN_COMMAND_DATA_H_
#define KESTAN_COMMAND_DATA_H_

// What the command-line modes read from the data folder: the tables, as the
// menu program loads them, and rfb1.tex's entry lines for the citations.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/reference_entries.h"
#include "common/tables.h"

// The tables with the largest form number they were read with.
struct Database : Tables {
  int last = -1;
};

// Loads book1 and book2 of `folder` as kestan's start-up reads them.
// Nothing when they cannot be read; the reason has then been written to
// `err` after "kestan: error: ".
std::optional<Database> load_database(const std::filesystem::path& folder, std::ostream& err);

// The entry lines of rfb1.tex by the pair they give, as tabfill keeps them:
// the last line that gives a pair a referenced code.
class Citations {
 public:
  // Nothing when the folder holds no rfb1.tex; nothing either, after a
  // warning on `err`, when its rfb1.tex is no regular file.
  static std::unique_ptr<Citations> read(const std::filesystem::path& folder,
                                         const CodeTable& table1, std::ostream& err);
  // For tests: the file's text itself.
  Citations(std::string text, const CodeTable& table1);
  Citations(const Citations&) = delete;
  Citations& operator=(const Citations&) = delete;

  // Every entry line of the file, in file order.
  const std::vector<ReferenceEntry>& entries() const { return entries_; }

  // The line that gives the pair (n, k), if any.
  const ReferenceEntry* find(int n, int k) const;

  // A referenced entry of table 1 off the fixed entries that no line of the
  // file gives: the tables are older than the file.
  const std::optional<std::pair<int, int>>& stale_entry() const { return stale_; }

 private:
  std::string text_;  // the entries look into it
  std::vector<ReferenceEntry> entries_;
  std::unordered_map<int64_t, size_t> by_pair_;
  std::optional<std::pair<int, int>> stale_;
};

#endif  // KESTAN_COMMAND_DATA_H_
