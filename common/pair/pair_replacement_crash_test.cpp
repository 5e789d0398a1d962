// Power loss at every moment of a replacement: the replacement's file
// operations are recorded, every state that a crash after each prefix of
// them can leave is laid out, and a reader is started on it. It must find
// the old pair or the new one, whole and with its stamp, or refuse; never
// one of each.

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "common/testing/crash_states.h"
#include "common/testing/transcript.h"

namespace {

// Two pairs of the same size, so that only the checksums tell them apart.
const std::string kOld1 = book1_text({"140", "111", "131"});
const std::string kOld2 = book2_text({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}});
const std::string kNew1 = book1_text({"160", "111", "151"});
const std::string kNew2 = book2_text({{0, 1, 0}, {0, 0, 0}, {0, 0, 0}});

enum class Seen { old_pair, new_pair, refused, other };

// What a reader makes of a folder of `state`, and the folder it leaves.
struct Reading {
  Seen seen = Seen::other;
  Files left;
};

Reading read_state(const Files& state, const Files& old_folder, const Files& new_folder) {
  TempFolder folder;
  folder.write(state);
  Reading reading;
  PairAccess pair = lock_pair_for_reading(folder.path());
  if (pair.status == PairAccess::Status::unfinished) return reading;
  pair.lock.release();
  reading.left = folder.files();
  if (pair.status == PairAccess::Status::mixed) {
    reading.seen = Seen::refused;
  } else if (reading.left == old_folder) {
    reading.seen = Seen::old_pair;
  } else if (reading.left == new_folder) {
    reading.seen = Seen::new_pair;
  }
  return reading;
}

std::string describe(const Files& files) {
  std::string text;
  for (const auto& [name, bytes] : files) {
    text += name + " (" + std::to_string(bytes.size()) + " bytes)";
    if (bytes == kOld1 || bytes == kOld2) text += " old";
    if (bytes == kNew1 || bytes == kNew2) text += " new";
    text += "\n";
  }
  return text;
}

// A replacement of the old pair by the new one, its operations recorded.
struct Replacement {
  Files before;
  Files after;
  std::vector<FileOperation> operations;
  std::string record;
};

Replacement record_replacement() {
  TempFolder folder;
  EXPECT_EQ(replace_pair(folder.path(), kOld1, kOld2).status, ReplacementOutcome::Status::replaced);
  Replacement r;
  r.before = folder.files();
  ReplacementOptions options;
  options.on_operation = [&r](const FileOperation& op) { r.operations.push_back(op); };
  EXPECT_EQ(replace_pair(folder.path(), kNew1, kNew2, options).status,
            ReplacementOutcome::Status::replaced);
  r.after = folder.files();
  for (const FileOperation& op : r.operations) {
    if (op.kind == FileOperation::Kind::write && op.path == kCommitRecord) r.record = op.bytes;
  }
  EXPECT_FALSE(r.record.empty());
  return r;
}

bool holds_old_pair(const Files& state, const Files& before) {
  for (const char* name : {"book1", "book2", kPairStamp}) {
    auto at = state.find(name);
    if (at == state.end() || at->second != before.at(name)) return false;
  }
  return true;
}

// Every state after every prefix: never a mix, never leftovers that stay,
// and a refusal only where the old pair is gone; with `committed`, once the
// whole record has reached the disk the new pair is what a reader finds.
void expect_sound_states(const Replacement& r, bool committed) {
  std::set<Files> states = crash_states(r.before, r.operations);
  ASSERT_GT(states.size(), r.operations.size());
  for (const Files& state : states) {
    Reading reading = read_state(state, r.before, r.after);
    SCOPED_TRACE("state:\n" + describe(state) + "left:\n" + describe(reading.left));
    EXPECT_NE(reading.seen, Seen::other);
    if (reading.seen == Seen::refused) {
      EXPECT_FALSE(holds_old_pair(state, r.before));
    }
    auto record = state.find(kCommitRecord);
    if (committed && record != state.end() && record->second == r.record) {
      EXPECT_EQ(reading.seen, Seen::new_pair);
    }
  }
}

TEST(PairReplacementCrash, EveryCrashStateGivesTheOldPairOrTheNew) {
  Replacement r = record_replacement();
  expect_sound_states(r, true);
}

// A file system (or an earlier writer) that has not made the temporary
// files' names last before the record: the record may stay while a
// temporary file is gone. Recovery must then keep the old pair, not take
// the missing file as renamed.
TEST(PairReplacementCrash, ARecordWhoseTemporaryIsLostKeepsTheOldPair) {
  Replacement r = record_replacement();
  auto record = std::find_if(r.operations.begin(), r.operations.end(), [](const FileOperation& op) {
    return op.kind == FileOperation::Kind::create && op.path == kCommitRecord;
  });
  ASSERT_NE(record, r.operations.begin());
  if (std::prev(record)->kind == FileOperation::Kind::sync_folder)
    r.operations.erase(std::prev(record));
  expect_sound_states(r, false);
}

}  // namespace
