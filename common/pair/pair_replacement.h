#ifndef COMMON_PAIR_PAIR_REPLACEMENT_H_
#define COMMON_PAIR_PAIR_REPLACEMENT_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "common/pair/file_operation.h"
#include "common/folder_lock.h"

// book1 and book2 are replaced as one step, together with their stamp, as
// every program of the toolkit sees them. Under the folder's exclusive lock
// the three new texts go to temporary files, which are synced, and then the
// folders that hold them, so that their data and their names last; only
// then is a small commit record written and synced (and the folder) that
// names each temporary file with its target, its size and its checksum;
// then the three are renamed and the folders synced; then the record is
// removed and the folder synced.
//
// A program that later finds a record finishes that replacement before it
// reads the tables: it renames each temporary file that is there and
// matches the record, and takes one that is missing as renamed only when
// its target matches the record. When a file of the new pair is nowhere,
// the old pair is kept if no file of it was replaced yet; otherwise the
// pair must be rebuilt, and readers say so until tabfill does. Temporary
// files that no record names are removed. A record of the earlier format,
// without sizes and checksums, is finished as that format promised: every
// temporary file still there is renamed. A crash at any moment, a power
// loss included, so leaves the old pair or the new one, never one of each.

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
  // For tests: called after each file operation of the replacement.
  std::function<void(const FileOperation&)> on_operation;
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

// How a reader finds book1 and book2 once any replacement that was cut off
// has been finished (or its temporary files removed), and what their stamp
// says of them.
struct PairAccess {
  enum class Status {
    readable,    // `lock` is held shared for reading them
    unfinished,  // a record is there that this program cannot carry out
    mixed,       // `lock` is held, but `file` is not of the pair that
                 // tabfill wrote last (the record or the stamp says so):
                 // the pair must be rebuilt
  };
  Status status = Status::readable;
  FolderLock lock = {};
  std::string file = {};
};

// The shared lock on `folder` for reading book1 and book2, with the pair
// checked against its stamp (each file's size and checksum, about a
// millisecond for 8 MB).
PairAccess lock_pair_for_reading(const std::filesystem::path& folder);

// Why the tables cannot be read while such a record is there: two lines,
// parted by `line_break`.
std::string unfinished_update(std::string_view line_break);

// The dialogues' message for it.
void show_unfinished_update(std::ostream& screen);

#endif  // COMMON_PAIR_PAIR_REPLACEMENT_H_
