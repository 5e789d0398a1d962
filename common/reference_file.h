#ifndef COMMON_REFERENCE_FILE_H_
#define COMMON_REFERENCE_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/reference_entries.h"
#include "common/tables.h"

// tabfill's reading of the reference file rfb1.tex: its pieces, entry
// pieces and their fields as common/reference_entries.h states them, read
// in one pass. CR LF and LF line ends read the same.

// The largest form number of the file.
struct LargestForm {
  // Set when some form number has more than kMaxFormDigits digits; such a
  // number counts as larger than every number that can be read, and the
  // largest of them is kept in `digits` as it stands in the file.
  bool too_long = false;
  std::string digits;
  // The largest form number otherwise; 0 for a file without entry lines.
  int value = 0;
};

// An entry line with two form numbers that can be read and a code digit.
struct EntryLine {
  int row = 0;
  int col = 0;
  char code = '0';
};

// What one reading of the file finds: the largest of the two form numbers
// of every entry line that has two digit runs (a line with fewer runs counts
// for nothing), and the entries in the order of their lines.
struct ReferenceScan {
  LargestForm largest;
  std::vector<EntryLine> entries;
};

ReferenceScan scan_reference(std::string_view text);

// A pair given again with a code that differs from the one stored for it.
struct Duplicate {
  int row = 0;
  int col = 0;
  bool operator==(const Duplicate&) const = default;
};

// Stores the referenced code ("1", "3", "5" or "7") of every entry in `table1`,
// which must hold "0" everywhere, and returns, in the order met, the entries
// whose pair already held a code other than "0" and other than the entry's
// code digit. Entries whose numbers lie outside `table1` are passed over.
std::vector<Duplicate> fill_codes(const std::vector<EntryLine>& entries, CodeTable& table1);

#endif  // COMMON_REFERENCE_FILE_H_
