#include "common/reference_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/codes.h"
#include "common/reference_entries.h"

namespace {

// Compares digit runs by the numbers they show, leading zeros aside.
bool shows_larger(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() > b.size();
  return a > b;
}

void consider(LargestForm& largest, std::string_view run) {
  if (run.size() <= kMaxFormDigits) {
    largest.value = std::max(largest.value, form_number_of(run));
  } else if (!largest.too_long || shows_larger(run, largest.digits)) {
    largest.too_long = true;
    largest.digits = std::string(run);
  }
}

// What the digit runs of one entry piece add to the scan: a piece with fewer
// than two runs counts for nothing.
void add_entry(const EntryFields& fields, ReferenceScan& scan) {
  if (fields.col.empty()) return;
  consider(scan.largest, fields.row);
  consider(scan.largest, fields.col);
  if (!fields.code_run.empty() && fields.row.size() <= kMaxFormDigits &&
      fields.col.size() <= kMaxFormDigits) {
    scan.entries.push_back({form_number_of(fields.row), form_number_of(fields.col), fields.code()});
  }
}

// Examines the piece that starts at `at`; returns where the next piece
// starts.
const char* scan_piece(const char* at, const char* end, ReferenceScan& scan) {
  std::string_view piece = reference_piece({at, static_cast<size_t>(end - at)});
  std::size_t backslash = entry_backslash(piece);
  if (backslash != std::string_view::npos) {
    add_entry(entry_fields(piece, backslash), scan);
  }
  return at + piece.size();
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
// "\+": the runs entry_fields finds, read from the mask where each is short
// enough for a form number (a general reading through EntryFields costs
// half as much again). False, having read nothing, when a run is too long
// for a form number, for the piece reader to read.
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
  size_t line_end = static_cast<size_t>(std::countr_zero(masks.line_ends));
  // A line of blanks alone ends before its first byte that is not one.
  size_t blanks = static_cast<size_t>(std::countr_zero(~masks.blanks));
  if (blanks < kWindow && is_entry_mark({at + blanks, line_end + 1 - blanks})) {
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
