#include "common/reference_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/codes.h"
#include "common/decimal.h"

namespace {

// Characters of a line read at once; the line end counts as one of them
// when it fits.
constexpr size_t kPieceLength = 99;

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
  while (at < stop && !is_decimal_digit(*at) && *at != '\n') ++at;
  Run run{at, 0};
  while (at < stop && is_decimal_digit(*at)) ++at;
  run.size = static_cast<size_t>(at - run.start);
  return run;
}

// The value of a run of at most kMaxFormDigits digits, which always fits.
int value_of(Run run) {
  Decimal<int> value;
  value.add(run.digits());
  return value.value();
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

// Examines the piece that starts at `at`, which ends after its line end or
// after kPieceLength characters, whichever comes first; returns where the
// next piece starts.
const char* scan_piece(const char* at, const char* end, ReferenceScan& scan) {
  const char* stop = at + std::min(kPieceLength, static_cast<size_t>(end - at));
  const char* p = at;
  while (p < stop && *p == ' ') ++p;
  if (stop - p >= 2 && p[0] == '\\' && p[1] == '+' && !(stop - p > 2 && p[2] == '&')) {
    p = read_entry(p + 2, stop, scan);
  }
  const void* line_end = std::memchr(p, '\n', static_cast<size_t>(stop - p));
  return line_end ? static_cast<const char*>(line_end) + 1 : stop;
}

#if defined(__SSE2__)
// Bytes the quick reading of a line looks at from its start: a window of 64
// and the digits of a run that starts at its end. A line that ends in the
// window is one piece.
constexpr size_t kWindow = 64;
constexpr size_t kLookahead = kWindow + kMaxFormDigits + 7;

// Bit i of each mask set where at[i] is a line end, a blank, a digit, for
// the 64 bytes from `at`.
struct WindowMasks {
  uint64_t line_ends = 0;
  uint64_t blanks = 0;
  uint64_t digits = 0;
};

WindowMasks window_masks(const char* at) {
  WindowMasks masks;
  for (size_t i = 0; i < kWindow; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    // Signed compares serve: the bounds are ASCII, and bytes above 127 read
    // as negative, below every bound.
    __m128i digits = _mm_andnot_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('0')),
                                      _mm_cmpgt_epi8(_mm_set1_epi8('9' + 1), bytes));
    auto bits = [&](__m128i in) {
      return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(in))) << i;
    };
    masks.line_ends |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    masks.blanks |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
    masks.digits |= bits(digits);
  }
  return masks;
}

// The value of the run of `size` digits at `at`, at most kMaxFormDigits,
// without a branch on its length (the run lengths of a file's lines vary
// too much for a branch to be guessed).
int window_value(const char* at, int size) {
  int value = 0;
  for (int i = 0; i < static_cast<int>(kMaxFormDigits); ++i) {
    int next = value * 10 + (at[i] - '0');
    value = i < size ? next : value;
  }
  return value;
}

// Reads the runs of an entry line from the mask of its digits after the
// "\+"; false, having read nothing, when a run is too long for a form
// number.
bool quick_runs(const char* at, uint64_t digits, ReferenceScan& scan) {
  uint64_t starts = digits & ~(digits << 1);
  if (starts == 0) return true;
  int row_at = std::countr_zero(starts);
  starts &= starts - 1;
  if (starts == 0) return true;
  int col_at = std::countr_zero(starts);
  starts &= starts - 1;
  int row_size = std::countr_zero(~(digits >> row_at));
  int col_size = std::countr_zero(~(digits >> col_at));
  if (row_size > static_cast<int>(kMaxFormDigits) || col_size > static_cast<int>(kMaxFormDigits)) {
    return false;
  }
  int row = window_value(at + row_at, row_size);
  int col = window_value(at + col_at, col_size);
  scan.largest.value = std::max({scan.largest.value, row, col});
  if (starts != 0) scan.entries.push_back({row, col, at[std::countr_zero(starts)]});
  return true;
}

// Reads the line that starts at `at` when it ends within the window, from
// masks of its bytes, and sets `next` to the next line. Returns false, having
// read nothing, for a line the piece reader must read: one that does not end
// in the window or has a run too long for a form number.
bool quick_line(const char* at, const char*& next, ReferenceScan& scan) {
  WindowMasks masks = window_masks(at);
  if (masks.line_ends == 0) return false;
  int line_end = std::countr_zero(masks.line_ends);
  // A line of blanks alone ends before its first byte that is not one.
  size_t blanks = static_cast<size_t>(std::countr_zero(~masks.blanks));
  const char* p = at + blanks;
  if (blanks < kWindow && p[0] == '\\' && p[1] == '+' && p[2] != '&') {
    uint64_t digits = masks.digits & ((uint64_t{1} << line_end) - 1) >> blanks << blanks;
    if (!quick_runs(at, digits, scan)) return false;
  }
  next = at + line_end + 1;
  return true;
}
#endif

}  // namespace

// One pass over the text, a piece at a time. Where the processor can
// compare 16 bytes at once, the lines that fit in a window are read from
// masks of their bytes, the rest piece by piece.
ReferenceScan scan_reference(std::string_view text) {
  ReferenceScan scan;
  scan.entries.reserve(text.size() / 16);
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
#if defined(__SSE2__)
    if (static_cast<size_t>(end - at) >= kLookahead && quick_line(at, at, scan)) continue;
#endif
    at = scan_piece(at, end, scan);
  }
  return scan;
}

std::vector<Duplicate> fill_codes(const std::vector<EntryLine>& entries, CodeTable& table1) {
  std::vector<Duplicate> duplicates;
  for (const EntryLine& e : entries) {
    size_t row = static_cast<size_t>(e.row);
    size_t col = static_cast<size_t>(e.col);
    if (row >= table1.size() || col >= table1[row].size()) continue;
    char& entry = table1[row][col];
    if (entry != code::kUnknown && entry != e.code) duplicates.push_back({e.row, e.col});
    if (is_referenced(e.code)) entry = e.code;
  }
  return duplicates;
}
