#include "common/pair/pair_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/pair/checksum.h"
#include "common/file_io.h"
#include "common/pair/pair_stamp.h"
#include "common/regular_file.h"
#include "common/signals.h"

namespace fs = std::filesystem;

const char* const kCommitRecord = ".book1-book2.commit";

namespace {

// The files that one replacement changes: the pair, then its stamp.
constexpr size_t kReplaced = 3;
std::array<fs::path, kReplaced> replaced_names() { return {"book1", "book2", kPairStamp}; }

// The record's first line; the earlier format's names the pair alone and
// gives no sums.
constexpr std::string_view kHeader = "book1 and book2 replacement with sums\n";
constexpr std::string_view kEarlierHeader = "book1 and book2 replacement\n";
constexpr std::string_view kEnd = "end\n";

// One rename that a record promises; paths from the data folder.
struct Move {
  fs::path temporary;
  fs::path target;
  std::optional<FileSum> sum;  // none in a record of the earlier format
};
using Record = std::vector<Move>;

using Trace = std::function<void(const FileOperation&)>;

bool entry_exists(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The header, then for each move its temporary file, its target and its sum,
// each ended by a NUL (a path holds any other byte), then the end mark.
std::string record_text(const Record& record) {
  std::string text(kHeader);
  for (const Move& move : record) {
    for (const std::string& field :
         {move.temporary.native(), move.target.native(), sum_text(move.sum.value_or(FileSum{}))}) {
      text += field;
      text += '\0';
    }
  }
  text += kEnd;
  return text;
}

// The next NUL-ended field of `text`, which is then past it.
std::optional<std::string> next_field(std::string_view& text) {
  size_t end = text.find('\0');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  std::string field(text.substr(0, end));
  text.remove_prefix(end + 1);
  return field;
}

// Nothing for a record cut off before its end mark (its replacement never
// reached the record's sync, so renamed nothing) or one that names other
// files than a replacement's temporary files beside their targets.
std::optional<Record> parse_record(std::string_view text) {
  bool earlier = text.starts_with(kEarlierHeader);
  if (!earlier && !text.starts_with(kHeader)) return std::nullopt;
  size_t header = earlier ? kEarlierHeader.size() : kHeader.size();
  if (text.size() < header + kEnd.size() || !text.ends_with(kEnd)) return std::nullopt;
  text = text.substr(header, text.size() - header - kEnd.size());
  Record record(earlier ? 2 : kReplaced);
  for (Move& move : record) {
    std::optional<std::string> temporary = next_field(text), target = next_field(text);
    if (!temporary || !target) return std::nullopt;
    move.temporary = *temporary;
    move.target = *target;
    if (move.temporary != temporary_for(move.target)) return std::nullopt;
    if (earlier) continue;
    std::optional<std::string> sum = next_field(text);
    if (!sum || !(move.sum = parse_sum(*sum))) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return record;
}

bool matches(const fs::path& path, const FileSum& sum) {
  FileText text = read_regular_file(path);
  return text.status == OpenStatus::opened && text.bytes.size() == sum.size &&
         file_sum(text.bytes) == sum;
}

// Where a move of a record stands.
enum class MoveState {
  pending,  // the temporary file is there, whole
  done,     // the target holds the new text
  lost,     // the new text is nowhere
};

MoveState state_of(const fs::path& folder, const Move& move) {
  if (!move.sum) {
    // The earlier format's rule: a temporary file that is gone was renamed.
    return entry_exists(folder / move.temporary) ? MoveState::pending : MoveState::done;
  }
  if (matches(folder / move.temporary, *move.sum)) return MoveState::pending;
  if (matches(folder / move.target, *move.sum)) return MoveState::done;
  return MoveState::lost;
}

// What the leftovers of a replacement that was cut off call for.
struct Verdict {
  enum class Kind {
    nothing,     // no whole record: temporary files promise nothing
    finish,      // every file of the new pair is there: rename the rest
    keep_old,    // a file of the new pair is lost, none of the old replaced
    mixed,       // a file of the new pair is lost, another one replaced
    unreadable,  // a record that cannot be read
  };
  Kind kind = Kind::nothing;
  Record record = {};
  std::vector<MoveState> states = {};
  std::string lost = {};  // the first file lost, for `mixed`
};

Verdict assess(const fs::path& folder) {
  fs::path record_path = folder / kCommitRecord;
  if (!entry_exists(record_path)) return {};
  std::optional<std::string> text = read_file(record_path);
  if (!text) return {Verdict::Kind::unreadable};
  std::optional<Record> record = parse_record(*text);
  if (!record) return {};
  Verdict verdict{Verdict::Kind::finish, *record};
  bool replaced = false;
  for (const Move& move : *record) {
    MoveState state = state_of(folder, move);
    verdict.states.push_back(state);
    replaced = replaced || state == MoveState::done;
    if (state == MoveState::lost && verdict.lost.empty()) {
      verdict.lost = move.target.filename().string();
    }
  }
  if (!verdict.lost.empty())
    verdict.kind = replaced ? Verdict::Kind::mixed : Verdict::Kind::keep_old;
  return verdict;
}

// Syncs the folders that hold the targets (and their temporary files).
bool sync_target_folders(const fs::path& folder, const FolderLock& lock, const Record& record,
                         const Trace& trace) {
  std::vector<fs::path> synced;
  bool all = true;
  for (const Move& move : record) {
    fs::path parent = move.target.parent_path();
    bool seen = false;
    for (const fs::path& done : synced) seen = seen || done == parent;
    if (seen) continue;
    synced.push_back(parent);
    all = (parent.empty() ? sync_folder(lock.fd()) : sync_folder(folder / parent)) && all;
    if (trace) trace({FileOperation::Kind::sync_folder, parent.string()});
  }
  return all;
}

// The temporary files that a replacement of the pair would use now.
std::vector<fs::path> current_temporaries(const fs::path& folder) {
  std::vector<fs::path> temporaries;
  for (const fs::path& name : replaced_names()) {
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

// The renames of the record that did not happen before the cut.
bool carry_out(const fs::path& folder, const FolderLock& lock, const Verdict& verdict) {
  for (size_t i = 0; i < verdict.record.size(); ++i) {
    if (verdict.states[i] != MoveState::pending) continue;
    const Move& move = verdict.record[i];
    if (std::rename((folder / move.temporary).c_str(), (folder / move.target).c_str()) != 0) {
      return false;
    }
  }
  sync_target_folders(folder, lock, verdict.record, {});
  if (::unlink((folder / kCommitRecord).c_str()) != 0 && errno != ENOENT) return false;
  sync_folder(lock.fd());
  return true;
}

// Removes the temporary files and the record, which then promise nothing.
// False when the record stays.
bool clear_leftovers(const fs::path& folder, const FolderLock& lock, const Record& record) {
  for (const Move& move : record) ::unlink((folder / move.temporary).c_str());
  for (const fs::path& temporary : current_temporaries(folder)) ::unlink(temporary.c_str());
  bool cleared = ::unlink((folder / kCommitRecord).c_str()) == 0 || errno == ENOENT;
  sync_folder(lock.fd());
  return cleared;
}

enum class Settled { settled, cannot, mixed };

// Under the exclusive lock: finishes the replacement that a record
// promises, or else removes the leftovers, which promise nothing. A pair
// that must be rebuilt is left as it is for readers, which say so; for the
// writer, which rebuilds it, its leftovers go.
Settled settle(const fs::path& folder, const FolderLock& lock, bool rebuilding) {
  Verdict verdict = assess(folder);
  switch (verdict.kind) {
    case Verdict::Kind::unreadable:
      return Settled::cannot;
    case Verdict::Kind::finish:
      return carry_out(folder, lock, verdict) ? Settled::settled : Settled::cannot;
    case Verdict::Kind::mixed:
      if (!rebuilding) return Settled::mixed;
      break;
    case Verdict::Kind::nothing:
    case Verdict::Kind::keep_old:
      break;
  }
  return clear_leftovers(folder, lock, verdict.record) ? Settled::settled : Settled::cannot;
}

// A folder, a FIFO or a device at the name is not replaced: the table
// would take the place of a device node (through a link to /dev/zero, say)
// or of what a user keeps there.
bool in_the_way(const fs::path& folder, const fs::path& target) {
  struct stat info;
  return ::stat((folder / target).c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool write_whole(PendingFile& file, std::string_view text, const Trace& trace) {
  using Kind = FileOperation::Kind;
  if (!file.open()) return false;
  std::string temporary = file.temporary().string();
  if (trace) trace({Kind::create, temporary});
  bool written = file.write(text);
  if (written && trace) trace({Kind::write, temporary, "", std::string(text)});
  bool synced = file.finish() && written;
  if (synced && trace) trace({Kind::sync_file, temporary});
  return synced;
}

bool write_record(const fs::path& folder, const FolderLock& lock, const Record& record,
                  const Trace& trace) {
  using Kind = FileOperation::Kind;
  fs::path path = folder / kCommitRecord;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (trace) trace({Kind::create, kCommitRecord});
  std::string text = record_text(record);
  bool written = write_all(fd, text);
  if (written && trace) trace({Kind::write, kCommitRecord, "", text});
  written = written && fsync(fd) == 0;
  if (written && trace) trace({Kind::sync_file, kCommitRecord});
  if (::close(fd) != 0) written = false;
  written = written && sync_folder(lock.fd());
  if (written && trace) trace({Kind::sync_folder, ""});
  return written;
}

}  // namespace

ReplacementOutcome replace_pair(const fs::path& folder, std::string_view book1,
                                std::string_view book2, const ReplacementOptions& options) {
  using Status = ReplacementOutcome::Status;
  using Kind = FileOperation::Kind;
  const Trace& trace = options.on_operation;
  const std::array<fs::path, kReplaced> names = replaced_names();
  FolderLock lock = FolderLock::take(folder, FolderLock::Mode::exclusive, options.on_wait);
  if (!lock.held()) return {Status::not_written, names[0].string()};
  if (settle(folder, lock, true) != Settled::settled) return {Status::unfinished, ""};

  // What is in the way shows before anything is written.
  std::array<fs::path, kReplaced> targets;
  for (size_t i = 0; i < kReplaced; ++i) {
    std::optional<fs::path> target = resolve_links(folder, names[i]);
    if (!target || in_the_way(folder, *target)) return {Status::not_replaced, names[i].string()};
    targets[i] = target->lexically_normal();
    for (size_t j = 0; j < i; ++j) {
      if (targets[j] == targets[i]) return {Status::not_replaced, names[i].string()};
    }
  }

  const std::string stamp = stamp_text(book1, book2);
  const std::array<std::string_view, kReplaced> texts = {book1, book2, stamp};
  PendingFile first(folder, names[0]), second(folder, names[1]), third(folder, names[2]);
  std::array<PendingFile*, kReplaced> files = {&first, &second, &third};
  Record record;
  for (size_t i = 0; i < kReplaced; ++i) {
    if (!write_whole(*files[i], texts[i], trace)) return {Status::not_written, names[i].string()};
    record.push_back({files[i]->temporary(), files[i]->target(), file_sum(texts[i])});
  }
  // The temporary files' names must last, as their data does, before a
  // record promises them: a power loss could keep the record and lose them.
  if (!sync_target_folders(folder, lock, record, trace))
    return {Status::not_replaced, names[0].string()};
  auto stopped = [&](ReplacementStep step) {
    if (!options.stop_after || !options.stop_after(step)) return false;
    for (PendingFile* file : files) file->abandon();
    return true;
  };
  if (stopped(ReplacementStep::temporaries_synced)) return {Status::stopped, ""};

  // From here a signal would cut a replacement that the record promises:
  // it takes effect once the record is gone.
  HoldInterrupts hold;
  fs::path record_path = folder / kCommitRecord;
  if (!write_record(folder, lock, record, trace)) {
    ::unlink(record_path.c_str());
    return {Status::not_replaced, names[0].string()};
  }
  if (stopped(ReplacementStep::record_synced)) return {Status::stopped, ""};
  if (!first.commit()) {
    ::unlink(record_path.c_str());
    sync_folder(lock.fd());
    return {Status::not_replaced, names[0].string()};
  }
  if (trace) trace({Kind::rename, record[0].temporary.string(), record[0].target.string()});
  if (stopped(ReplacementStep::first_renamed)) return {Status::stopped, ""};
  for (size_t i = 1; i < kReplaced; ++i) {
    if (!files[i]->commit()) {
      // book1 is new already: the record stays, for the next program to
      // finish the replacement.
      for (PendingFile* file : files) file->abandon();
      return {Status::unfinished, names[i].string()};
    }
    if (trace) trace({Kind::rename, record[i].temporary.string(), record[i].target.string()});
    if (i == 1 && stopped(ReplacementStep::second_renamed)) return {Status::stopped, ""};
  }
  sync_target_folders(folder, lock, record, trace);
  if (stopped(ReplacementStep::renames_synced)) return {Status::stopped, ""};
  ::unlink(record_path.c_str());
  if (trace) trace({Kind::remove, kCommitRecord});
  sync_folder(lock.fd());
  if (trace) trace({Kind::sync_folder, ""});
  if (stopped(ReplacementStep::record_removed)) return {Status::stopped, ""};
  return {};
}

namespace {

// A pair with a stamp is read only as the pair the stamp confirms.
PairAccess confirmed(const fs::path& folder, FolderLock lock) {
  if (std::optional<std::string> differs = pair_difference(folder)) {
    return {PairAccess::Status::mixed, std::move(lock), *differs};
  }
  return {PairAccess::Status::readable, std::move(lock)};
}

}  // namespace

PairAccess lock_pair_for_reading(const fs::path& folder) {
  using Status = PairAccess::Status;
  // Leftovers that this program may not remove promise nothing: once it has
  // tried, only a whole record keeps it from reading, and one that calls for
  // a rebuild lets it read with that said.
  bool settled = false;
  for (;;) {
    FolderLock lock = FolderLock::take(folder, FolderLock::Mode::shared);
    bool leftovers = entry_exists(folder / kCommitRecord) || any_temporary(folder);
    if (!leftovers) return confirmed(folder, std::move(lock));
    if (settled) {
      Verdict verdict = assess(folder);
      if (verdict.kind == Verdict::Kind::mixed)
        return {Status::mixed, std::move(lock), verdict.lost};
      if (verdict.kind == Verdict::Kind::nothing) return confirmed(folder, std::move(lock));
      return {Status::unfinished};
    }
    lock.release();
    FolderLock exclusive = FolderLock::take(folder, FolderLock::Mode::exclusive);
    if (settle(folder, exclusive, false) == Settled::cannot) return {Status::unfinished};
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
