/*
 * Loads the tables and the reference entries that the commands answer from. load_database reads
 * both books while it holds access to the pair, and turns each failure into one line on err.
 * Citations indexes the entries of its text by row and column, then scans table 1 for the first
 * entry the index does not account for.
 */
#include "kestan/command_data.h"

#include <string>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "common/regular_file.h"
#include "kestan/book_pair.h"

namespace {

// The row fills the upper 32 bits and the column the lower: (2, 3) gives 8589934595. The unsigned
// cast keeps a negative k from spreading into the upper half.
int64_t pair_key(int n, int k) {
  return (static_cast<int64_t>(n) << 32) | static_cast<uint32_t>(k);
}

}  // namespace

std::optional<Database> load_database(const std::filesystem::path& folder, std::ostream& err) {
  Database db;
  {
    // book1 and book2 are read as one pair: no replacement runs meanwhile.
    PairAccess pair = lock_pair_for_reading(folder);
    if (pair.status == PairAccess::Status::unfinished) {
      err << "kestan: error: " << unfinished_update(" ") << "\n";
      return std::nullopt;
    }
    if (pair.status == PairAccess::Status::mixed) {
      err << "kestan: error: " << pair_mismatch(pair.file) << "\n";
      return std::nullopt;
    }
    BookPairRead read = read_book_pair(folder, db, {}, RowsWanted::all);
    if (read.failed != nullptr) {
      err << "kestan: error: " << stop_text(read, StopTextFor::command_line) << "\n";
      return std::nullopt;
    }
    db.last = read.last;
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
  // Parsed from the member, not the parameter, which has been moved from by now.
  entries_ = reference_entries(text_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    // A later line for the same pair overwrites the earlier index, but only if its code is
    // referenced.
    if (is_referenced(entries_[i].code)) by_pair_[pair_key(entries_[i].row, entries_[i].col)] = i;
  }
  int forms = static_cast<int>(table1.size());
  for (int n = 0; n < forms && !stale_; ++n) {
    // Columns run to the row count, so each row needs at least that many entries.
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

// The pointer leads into entries_ and must not outlive this object.
const ReferenceEntry* Citations::find(int n, int k) const {
  auto it = by_pair_.find(pair_key(n, k));
  return it == by_pair_.end() ? nullptr : &entries_[it->second];
}
