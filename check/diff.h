#ifndef CHECK_DIFF_H_
#define CHECK_DIFF_H_

#include <optional>
#include <ostream>
#include <string>

#include "common/regular_file.h"

// tabfill --diff: what two versions of the reference file make of every pair
// after the closure of each, as table 1 codes, and the pairs whose status
// changed.

// The groups of changed pairs, in the order they are printed and tried.
enum class ChangeGroup : unsigned char {
  settled,
  newly_implied,
  newly_not_implied,
  changed_strength,
  lost,
  newly_asked
};

// The group of a pair whose table 1 code goes from `from` to `to` ("7" to
// "0" is lost, "7" to any other code settled); nothing when its status
// stays (the same code, or a referenced code and its derived one).
std::optional<ChangeGroup> change_group(char from, char to);

const char* group_name(ChangeGroup group);

// One version of the file: its name as given and its text as read.
struct DiffInput {
  std::string name;
  FileText text;
};

// With --exit-code, the statuses of diff(1) beside 0 for no change.
constexpr int kDiffChanged = 1;
constexpr int kDiffTrouble = 2;

struct DiffOptions {
  bool exit_code = false;  // statuses as diff(1): 0 same, 1 changes, 2 trouble
};

// Prints the counts per group, then every changed pair with the lines of its
// explanation that the other version lacks. A version that cannot be read,
// that tabfill would not build, or that contradicts itself is reported as
// --check reports it, and nothing is compared; one that --check finds
// other errors in is compared and named on `err` with its count of errors
// first. Returns the exit status.
int run_diff(const DiffInput& old_version, const DiffInput& new_version, const DiffOptions& options,
             std::ostream& out, std::ostream& err);

#endif  // CHECK_DIFF_H_
