#include "common/pair_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/file_io.h"
#include "common/signals.h"

namespace fs = std::filesystem;

const char* const kCommitRecord = ".book1-book2.commit";

namespace {

constexpr std::array<const char*, 2> kPair = {"book1", "book2"};
constexpr std::string_view kHeader = "book1 and book2 replacement\n";
constexpr std::string_view kEnd = "end\n";

// One rename that a record promises; paths from the data folder.
struct Move {
  fs::path temporary;
  fs::path target;
};
using Record = std::array<Move, 2>;

bool entry_exists(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The header, then each temporary file and its target ended by a NUL (a
// path holds any other byte), then the end mark.
std::string record_text(const Record& record) {
  std::string text(kHeader);
  for (const Move& move : record) {
    for (const fs::path* path : {&move.temporary, &move.target}) {
      text += path->native();
      text += '\0';
    }
  }
  text += kEnd;
  return text;
}

// Nothing for a record cut off before its end mark (its replacement never
// reached the record's sync, so renamed nothing) or one that names other
// files than a replacement's temporary files beside their targets.
std::optional<Record> parse_record(std::string_view text) {
  if (text.size() < kHeader.size() + kEnd.size() || text.substr(0, kHeader.size()) != kHeader ||
      text.substr(text.size() - kEnd.size()) != kEnd) {
    return std::nullopt;
  }
  text = text.substr(kHeader.size(), text.size() - kHeader.size() - kEnd.size());
  Record record;
  for (Move& move : record) {
    for (fs::path* path : {&move.temporary, &move.target}) {
      size_t end = text.find('\0');
      if (end == std::string_view::npos || end == 0) return std::nullopt;
      *path = std::string(text.substr(0, end));
      text.remove_prefix(end + 1);
    }
    if (move.temporary != temporary_for(move.target)) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return record;
}

bool write_record(const fs::path& folder, const FolderLock& lock, const Record& record) {
  fs::path path = folder / kCommitRecord;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = write_all(fd, record_text(record)) && fsync(fd) == 0;
  if (::close(fd) != 0) written = false;
  return written && sync_folder(lock.fd());
}

// Syncs the folders that hold the targets (and their temporary files).
void sync_target_folders(const fs::path& folder, const FolderLock& lock, const Record& record) {
  std::vector<fs::path> synced;
  for (const Move& move : record) {
    fs::path parent = move.target.parent_path();
    bool seen = false;
    for (const fs::path& done : synced) seen = seen || done == parent;
    if (seen) continue;
    synced.push_back(parent);
    if (parent.empty()) {
      sync_folder(lock.fd());
    } else {
      sync_folder(folder / parent);
    }
  }
}

// The temporary files that a replacement of the pair would use now.
std::vector<fs::path> current_temporaries(const fs::path& folder) {
  std::vector<fs::path> temporaries;
  for (const char* name : kPair) {
    if (std::optional<fs::path> target = resolve_links(folder, name)) {
      temporaries.push_back(folder / temporary_for(*target));
    }
  }
  return temporaries;
}

bool any_temporary(const fs::path& folder) {
  for (const fs::path& temporary : current_temporaries(folder)) {
    if (entry_exists(temporary)) return true;
  }
  return false;
}

// The renames of the record that did not happen before the cut: a
// temporary file that is gone was renamed already, since the record was
// synced only after the temporary files were.
bool carry_out(const fs::path& folder, const FolderLock& lock, const Record& record) {
  for (const Move& move : record) {
    fs::path temporary = folder / move.temporary;
    if (!entry_exists(temporary)) continue;
    if (std::rename(temporary.c_str(), (folder / move.target).c_str()) != 0) return false;
  }
  sync_target_folders(folder, lock, record);
  if (::unlink((folder / kCommitRecord).c_str()) != 0 && errno != ENOENT) return false;
  sync_folder(lock.fd());
  return true;
}

// Under the exclusive lock: finishes the replacement that a record
// promises, or else removes the temporary files (and a record cut off),
// which promise nothing. False when a record is there that cannot be
// carried out (or read).
bool settle(const fs::path& folder, const FolderLock& lock) {
  fs::path record_path = folder / kCommitRecord;
  if (entry_exists(record_path)) {
    std::optional<std::string> text = read_file(record_path);
    if (!text) return false;
    if (std::optional<Record> record = parse_record(*text)) {
      return carry_out(folder, lock, *record);
    }
  }
  for (const fs::path& temporary : current_temporaries(folder)) ::unlink(temporary.c_str());
  ::unlink(record_path.c_str());
  return true;
}

// A record that a replacement may have acted on: whole, or unreadable.
bool promising_record(const fs::path& folder) {
  fs::path record_path = folder / kCommitRecord;
  if (!entry_exists(record_path)) return false;
  std::optional<std::string> text = read_file(record_path);
  return !text || parse_record(*text).has_value();
}

// A folder, a FIFO or a device at the name is not replaced: the table
// would take the place of a device node (through a link to /dev/zero, say)
// or of what a user keeps there.
bool in_the_way(const fs::path& folder, const fs::path& target) {
  struct stat info;
  return ::stat((folder / target).c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool write_whole(PendingFile& file, std::string_view text) {
  bool written = file.open() && file.write(text);
  return file.finish() && written;
}

}  // namespace

ReplacementOutcome replace_pair(const fs::path& folder, std::string_view book1,
                                std::string_view book2, const ReplacementOptions& options) {
  using Status = ReplacementOutcome::Status;
  FolderLock lock = FolderLock::take(folder, FolderLock::Mode::exclusive, options.on_wait);
  if (!lock.held()) return {Status::not_written, kPair[0]};
  if (!settle(folder, lock)) return {Status::unfinished, ""};

  // What is in the way shows before anything is written.
  std::optional<fs::path> targets[2];
  for (size_t i = 0; i < kPair.size(); ++i) {
    targets[i] = resolve_links(folder, kPair[i]);
    if (!targets[i] || in_the_way(folder, *targets[i])) return {Status::not_replaced, kPair[i]};
  }
  if (targets[0]->lexically_normal() == targets[1]->lexically_normal()) {
    return {Status::not_replaced, kPair[1]};
  }

  PendingFile first(folder, kPair[0]);
  PendingFile second(folder, kPair[1]);
  if (!write_whole(first, book1)) return {Status::not_written, kPair[0]};
  if (!write_whole(second, book2)) return {Status::not_written, kPair[1]};
  Record record = {Move{first.temporary(), first.target()},
                   Move{second.temporary(), second.target()}};
  // The temporary files' entries must last before a record promises them;
  // those of the data folder are synced with the record.
  for (const Move& move : record) {
    if (!move.target.parent_path().empty()) sync_folder(folder / move.target.parent_path());
  }
  auto stopped = [&](ReplacementStep step) {
    if (!options.stop_after || !options.stop_after(step)) return false;
    first.abandon();
    second.abandon();
    return true;
  };
  if (stopped(ReplacementStep::temporaries_synced)) return {Status::stopped, ""};

  // From here a signal would cut a replacement that the record promises:
  // it takes effect once the record is gone.
  HoldInterrupts hold;
  fs::path record_path = folder / kCommitRecord;
  if (!write_record(folder, lock, record)) {
    ::unlink(record_path.c_str());
    return {Status::not_replaced, kPair[0]};
  }
  if (stopped(ReplacementStep::record_synced)) return {Status::stopped, ""};
  if (!first.commit()) {
    ::unlink(record_path.c_str());
    sync_folder(lock.fd());
    return {Status::not_replaced, kPair[0]};
  }
  if (stopped(ReplacementStep::first_renamed)) return {Status::stopped, ""};
  if (!second.commit()) {
    // book1 is new already: the record stays, for the next program to
    // finish the replacement.
    second.abandon();
    return {Status::unfinished, kPair[1]};
  }
  if (stopped(ReplacementStep::second_renamed)) return {Status::stopped, ""};
  sync_target_folders(folder, lock, record);
  if (stopped(ReplacementStep::renames_synced)) return {Status::stopped, ""};
  ::unlink(record_path.c_str());
  sync_folder(lock.fd());
  if (stopped(ReplacementStep::record_removed)) return {Status::stopped, ""};
  return {};
}

std::optional<FolderLock> lock_pair_for_reading(const fs::path& folder) {
  // Temporary files (or a record cut off) that this program may not remove
  // promise nothing: once it has tried, only a whole record keeps it from
  // reading.
  bool settled = false;
  for (;;) {
    FolderLock lock = FolderLock::take(folder, FolderLock::Mode::shared);
    bool leftovers = entry_exists(folder / kCommitRecord) || any_temporary(folder);
    if (!leftovers || (settled && !promising_record(folder))) return lock;
    lock.release();
    FolderLock exclusive = FolderLock::take(folder, FolderLock::Mode::exclusive);
    if (!settle(folder, exclusive)) return std::nullopt;
    settled = true;
  }
}

std::string unfinished_update(std::string_view line_break) {
  return "An interrupted update of book1 and book2 must be finished by tabfill" +
         std::string(line_break) +
         "(or by any program of the toolkit started with write permission here).";
}

void show_unfinished_update(std::ostream& screen) {
  screen << "\n" << unfinished_update("\n") << "\n";
}
