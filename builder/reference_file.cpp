#include "builder/reference_file.h"

#include <algorithm>
#include <cstring>

#include "common/codes.h"

namespace {

// Characters of a line read at once; the line end counts as one of them
// when it fits.
constexpr size_t kPieceLength = 99;

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// A run of digits within a piece; empty when the piece holds no further
// digit.
struct Run {
  const char* start = nullptr;
  size_t size = 0;
  std::string_view digits() const { return {start, size}; }
};

// The next run of digits at or after `at`, which moves past it, before
// `stop` or the line end. The CR of a CR LF line end is neither a blank nor
// a digit, so such lines read as LF lines do.
Run next_run(const char*& at, const char* stop) {
  while (at < stop && !is_digit(*at) && *at != '\n') ++at;
  Run run{at, 0};
  while (at < stop && is_digit(*at)) ++at;
  run.size = static_cast<size_t>(at - run.start);
  return run;
}

// The value of a run of at most kMaxFormDigits digits, which always fits.
int value_of(Run run) {
  int value = 0;
  for (size_t i = 0; i < run.size; ++i) value = value * 10 + (run.start[i] - '0');
  return value;
}

// Compares digit runs by the numbers they show, leading zeros aside.
bool shows_larger(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() > b.size();
  return a > b;
}

void consider(LargestForm& largest, Run run) {
  if (run.size <= kMaxFormDigits) {
    largest.value = std::max(largest.value, value_of(run));
  } else if (!largest.too_long || shows_larger(run.digits(), largest.digits)) {
    largest.too_long = true;
    largest.digits = std::string(run.digits());
  }
}

// Reads the runs of an entry line whose "\+" ends at `at`, within a piece
// that ends at `stop`, and returns where the reading stopped.
const char* read_entry(const char* at, const char* stop, ReferenceScan& scan) {
  Run row = next_run(at, stop);
  Run col = next_run(at, stop);
  if (col.size == 0) return at;
  consider(scan.largest, row);
  consider(scan.largest, col);
  Run code = next_run(at, stop);
  if (code.size != 0 && row.size <= kMaxFormDigits && col.size <= kMaxFormDigits) {
    scan.entries.push_back({value_of(row), value_of(col), code.start[0]});
  }
  return at;
}

}  // namespace

// One pass over the text, a piece at a time: a piece ends after its line end
// or after kPieceLength characters, whichever comes first.
ReferenceScan scan_reference(std::string_view text) {
  ReferenceScan scan;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* stop = at + std::min(kPieceLength, static_cast<size_t>(end - at));
    const char* p = at;
    while (p < stop && *p == ' ') ++p;
    if (stop - p >= 2 && p[0] == '\\' && p[1] == '+' && !(stop - p > 2 && p[2] == '&')) {
      p = read_entry(p + 2, stop, scan);
    }
    const void* line_end = std::memchr(p, '\n', static_cast<size_t>(stop - p));
    at = line_end ? static_cast<const char*>(line_end) + 1 : stop;
  }
  return scan;
}

std::vector<Duplicate> fill_codes(const std::vector<EntryLine>& entries, CodeTable& im) {
  std::vector<Duplicate> duplicates;
  for (const EntryLine& e : entries) {
    size_t row = static_cast<size_t>(e.row);
    size_t col = static_cast<size_t>(e.col);
    if (row >= im.size() || col >= im[row].size()) continue;
    char& entry = im[row][col];
    if (entry != code::kUnknown && entry != e.code) duplicates.push_back({e.row, e.col});
    if (is_referenced(e.code)) entry = e.code;
  }
  return duplicates;
}
