#include "kestan/command_data.h"

#include <string>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/pair_replacement.h"
#include "common/regular_file.h"
#include "kestan/table_loading.h"

namespace {

int64_t pair_key(int n, int k) {
  return (static_cast<int64_t>(n) << 32) | static_cast<uint32_t>(k);
}

}  // namespace

std::string stop_reason(const TablesRead& tables) {
  std::string file = tables.failed;
  const TableRead& read = tables.read;
  switch (read.status) {
    case TableStatus::missing:
    case TableStatus::not_regular: {
      const char* why =
          read.status == TableStatus::missing ? " is missing." : " is not a regular file.";
      return "The data file " + file + why + " See the file readme.txt for setup instructions";
    }
    case TableStatus::not_a_table: {
      // The start-up's message stands on a line of its own.
      std::string message = not_a_table_file(file, read.count);
      return message.substr(1, message.size() - 2);
    }
    case TableStatus::out_of_memory:
      if (read.row < 0) return "Sorry, out of memory reading " + file;
      return "Sorry, out of memory at row " + std::to_string(read.row) + " of " + file;
    case TableStatus::complete:
    case TableStatus::ended_early:
    case TableStatus::not_numbers:
      break;
  }
  return "";
}

std::optional<Database> load_database(const std::filesystem::path& folder, std::ostream& err) {
  Database db;
  {
    // book1 and book2 are read as one pair: no replacement runs meanwhile.
    std::optional<FolderLock> lock = lock_pair_for_reading(folder);
    if (!lock) {
      err << "kestan: error: " << unfinished_update(" ") << "\n";
      return std::nullopt;
    }
    TablesRead tables = read_tables(folder, db);
    if (tables.failed != nullptr) {
      err << "kestan: error: " << stop_reason(tables) << "\n";
      return std::nullopt;
    }
    db.last = tables.last;
  }
  return db;
}

std::unique_ptr<Citations> Citations::read(const std::filesystem::path& folder,
                                           const CodeTable& table1, std::ostream& err) {
  FileText text = read_regular_file(folder / "rfb1.tex");
  if (text.status == OpenStatus::not_regular) {
    err << "kestan: warning: rfb1.tex is not a regular file: the steps are not cited\n";
  }
  if (text.status != OpenStatus::opened) return nullptr;
  return std::make_unique<Citations>(std::move(text.bytes), table1);
}

Citations::Citations(std::string text, const CodeTable& table1) : text_(std::move(text)) {
  entries_ = reference_entries(text_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (is_referenced(entries_[i].code)) by_pair_[pair_key(entries_[i].row, entries_[i].col)] = i;
  }
  int forms = static_cast<int>(table1.size());
  for (int n = 0; n < forms && !stale_; ++n) {
    for (int k = 0; k < forms; ++k) {
      char c = table1[n][k];
      if (!is_referenced(c) || is_fixed_entry(n, k)) continue;
      const ReferenceEntry* entry = find(n, k);
      if (entry == nullptr || entry->code != c) {
        stale_ = std::pair{n, k};
        break;
      }
    }
  }
}

const ReferenceEntry* Citations::find(int n, int k) const {
  auto it = by_pair_.find(pair_key(n, k));
  return it == by_pair_.end() ? nullptr : &entries_[it->second];
}
