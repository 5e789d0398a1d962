// Fuzzes the reference file reader on arbitrary files, large form numbers
// included: its one pass must find what the entry lines, read a second time
// as they are described, give.
// - The largest form number, or the longest-digit run shown as written when
//   a run has more than 9 digits.
// - For a largest form number up to 999: the codes its entries store in
//   table 1 and the pairs reported as given twice, in order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/reference_file.h"
#include "common/codes.h"
#include "common/tables.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces = pieces_of(text);
  FirstPass want = first_pass(pieces);
  ReferenceScan scan = scan_reference(text);
  const LargestForm& got = scan.largest;
  check(got.too_long == want.too_long.has_value(), "a run of more than 9 digits is seen");
  if (want.too_long) {
    check(got.digits == *want.too_long, "the longest run shown as written");
    return 0;
  }
  check(got.value == want.max, "the largest form number");
  if (want.max >= kMaxForms) return 0;

  SecondPass pass = second_pass(pieces, want.max);
  size_t forms = static_cast<size_t>(want.max) + 1;
  CodeTable table1(forms, std::vector<char>(forms, code::kUnknown));
  std::vector<Duplicate> duplicates = fill_codes(scan.entries, table1);
  check(table1 == pass.table1, "the codes stored");
  check(duplicates.size() == pass.duplicates.size(), "as many pairs given twice");
  for (size_t i = 0; i < duplicates.size(); ++i) {
    check(duplicates[i].row == pass.duplicates[i].first &&
              duplicates[i].col == pass.duplicates[i].second,
          "the pairs given twice, in order");
  }
  return 0;
}
