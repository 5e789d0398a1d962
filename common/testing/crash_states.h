#ifndef COMMON_TESTING_CRASH_STATES_H_
#define COMMON_TESTING_CRASH_STATES_H_

#include <set>
#include <vector>

#include "common/pair/file_operation.h"
#include "common/testing/transcript.h"

// What a power loss can leave of a folder: the folder as `before` (every file
// durable), then `done` the operations that ran, of one folder. A file's
// data lasts once the file is synced, a folder's entries once the folder
// is; until then each operation may or may not have reached the disk, on
// its own: data dropped, cut or whole; a file made or not; a rename lost,
// done, or done with the old name left too; a removal done or not.
std::set<Files> crash_states(const Files& before, const std::vector<FileOperation>& done);

#endif  // COMMON_TESTING_CRASH_STATES_H_
