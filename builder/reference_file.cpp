#include "builder/reference_file.h"

#include <algorithm>
#include <cstring>

#include "common/codes.h"
#include "common/decimal.h"

namespace {

// Characters of a line read at once; the line end counts as one of them
// when it fits.
constexpr size_t kPieceLength = 99;

// Calls `examine` with each line of `text`, or each piece of a longer line,
// with its line end when that fits in the piece. The CR of a CR LF line end
// is neither a blank nor a digit, so such lines read as LF lines do.
template <typename Examine>
void for_each_piece(std::string_view text, Examine examine) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    size_t room = std::min(kPieceLength, static_cast<size_t>(end - at));
    const void* line_end = std::memchr(at, '\n', room);
    const char* next = line_end ? static_cast<const char*>(line_end) + 1 : at + room;
    examine(std::string_view(at, static_cast<size_t>(next - at)));
    at = next;
  }
}

// Where the backslash of an entry line stands; npos for any other line.
size_t entry_start(std::string_view piece) {
  size_t at = piece.find_first_not_of(' ');
  if (at == std::string_view::npos || piece.substr(at, 2) != "\\+") return std::string_view::npos;
  if (at + 2 < piece.size() && piece[at + 2] == '&') return std::string_view::npos;
  return at;
}

// The next run of digits at or after `pos`, which moves past it; empty when
// the piece holds no further digit.
std::string_view next_run(std::string_view piece, size_t& pos) {
  while (pos < piece.size() && !is_decimal_digit(piece[pos])) ++pos;
  size_t start = pos;
  while (pos < piece.size() && is_decimal_digit(piece[pos])) ++pos;
  return piece.substr(start, pos - start);
}

// The first three digit runs of an entry line; the missing ones are empty.
struct EntryRuns {
  std::string_view row, col, code;
};

EntryRuns entry_runs(std::string_view piece, size_t pos) {
  EntryRuns runs;
  runs.row = next_run(piece, pos);
  runs.col = next_run(piece, pos);
  runs.code = next_run(piece, pos);
  return runs;
}

// The value of a run of at most kMaxFormDigits digits, which always fits.
int value_of(std::string_view run) {
  Decimal<int> value;
  value.add(run);
  return value.value();
}

// Compares digit runs by the numbers they show, leading zeros aside.
bool shows_larger(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() > b.size();
  return a > b;
}

void consider(LargestForm& largest, std::string_view run) {
  if (run.size() <= kMaxFormDigits) {
    largest.value = std::max(largest.value, value_of(run));
  } else if (!largest.too_long || shows_larger(run, largest.digits)) {
    largest.too_long = true;
    largest.digits = std::string(run);
  }
}

}  // namespace

LargestForm largest_form(std::string_view text) {
  LargestForm largest;
  for_each_piece(text, [&](std::string_view piece) {
    size_t start = entry_start(piece);
    if (start == std::string_view::npos) return;
    EntryRuns runs = entry_runs(piece, start);
    if (runs.col.empty()) return;
    consider(largest, runs.row);
    consider(largest, runs.col);
  });
  return largest;
}

std::vector<Duplicate> fill_codes(std::string_view text, CodeTable& im) {
  std::vector<Duplicate> duplicates;
  for_each_piece(text, [&](std::string_view piece) {
    size_t start = entry_start(piece);
    if (start == std::string_view::npos) return;
    EntryRuns runs = entry_runs(piece, start);
    if (runs.code.empty() || runs.row.size() > kMaxFormDigits || runs.col.size() > kMaxFormDigits) {
      return;
    }
    size_t row = static_cast<size_t>(value_of(runs.row));
    size_t col = static_cast<size_t>(value_of(runs.col));
    if (row >= im.size() || col >= im[row].size()) return;
    char& entry = im[row][col];
    char code = runs.code[0];
    if (entry != code::kUnknown && entry != code) {
      duplicates.push_back({static_cast<int>(row), static_cast<int>(col)});
    }
    if (is_referenced(code)) entry = code;
  });
  return duplicates;
}
