#ifndef COMMON_PAIR_REPLACEMENT_H_
#define COMMON_PAIR_REPLACEMENT_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "common/folder_lock.h"

// book1 and book2 are replaced as one step, as every program of the toolkit
// sees them. Under the folder's exclusive lock both new texts go to
// temporary files, which are synced; then a small commit record naming them
// and the files they replace is written and synced, and the folder synced;
// then both are renamed and the folders synced; then the record is removed
// and the folder synced. A program that later finds a record finishes that
// replacement before it reads the tables; temporary files that no record
// names are removed. A crash at any moment so leaves the old pair or the new
// one, never one of each.

// The steps of a replacement, in order.
enum class ReplacementStep {
  temporaries_synced,
  record_synced,
  first_renamed,
  second_renamed,
  renames_synced,
  record_removed,
};

struct ReplacementOptions {
  // Called once, before waiting, when another program holds the folder.
  std::function<void()> on_wait;
  // For tests: when it gives true after a step, the replacement ends there
  // as if the program had been killed, leaving every file as it is.
  std::function<bool(ReplacementStep)> stop_after;
};

struct ReplacementOutcome {
  enum class Status {
    replaced,      // both files replaced
    not_written,   // `file`'s new text could not be written; nothing changed
    not_replaced,  // `file` could not be replaced; nothing changed
    unfinished,    // a replacement is left for a program with write permission
    stopped,       // ended by `stop_after`
  };
  Status status = Status::replaced;
  std::string file;
};

// The name of the commit record in the data folder.
extern const char* const kCommitRecord;

// Replaces book1 and book2 of `folder` by the two texts.
ReplacementOutcome replace_pair(const std::filesystem::path& folder, std::string_view book1,
                                std::string_view book2, const ReplacementOptions& options = {});

// The shared lock on `folder` for reading book1 and book2, after any
// replacement that was cut off has been finished (or its temporary files
// removed). Nothing when a commit record is there that this program cannot
// carry out.
std::optional<FolderLock> lock_pair_for_reading(const std::filesystem::path& folder);

// Why the tables cannot be read while such a record is there: two lines,
// parted by `line_break`.
std::string unfinished_update(std::string_view line_break);

// The dialogues' message for it.
void show_unfinished_update(std::ostream& screen);

#endif  // COMMON_PAIR_REPLACEMENT_H_
