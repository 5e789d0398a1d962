#include "common/table_file.h"

#include <cstdint>
#include <cstring>

#include "common/number_scanner.h"

namespace {

constexpr std::string_view kRowEnd = "  -1\r\n";
constexpr int kEntriesPerLine = 100;

void append_number(std::string& out, int value) {
  char field[12];
  int len = 0;
  bool negative = value < 0;
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    field[len++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) field[len++] = '-';
  for (int pad = len; pad < 4; ++pad) out.push_back(' ');
  while (len > 0) out.push_back(field[--len]);
}

template <typename Row, typename Put>
std::string format_rows(const std::vector<Row>& rows, Put put) {
  std::string out;
  size_t width = rows.empty() ? 0 : rows[0].size();
  out.reserve(rows.size() * (width * 4 + width / kEntriesPerLine * 2 + kRowEnd.size()));
  for (const Row& row : rows) {
    int count = 0;
    for (auto entry : row) {
      put(out, entry);
      if (++count == kEntriesPerLine) {
        out.append("\r\n");
        count = 0;
      }
    }
    out.append(kRowEnd);
  }
  return out;
}

int16_t to_int16(int value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

// One integer with white space before it, as "%d" reads it. Beyond 16 bits
// the value no longer matters (it is held at the end of the range), so the
// digits stop counting once it is that large.
ReadStatus read_any_number(const char*& p, const char* end, int& value) {
  while (p < end && is_space_char(*p)) ++p;
  if (p == end) return ReadStatus::ended_early;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (p == end || static_cast<unsigned char>(*p - '0') >= 10) return ReadStatus::not_numbers;
  int magnitude = 0;
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
    if (magnitude <= INT16_MAX) magnitude = magnitude * 10 + (*p - '0');
  }
  value = negative ? -magnitude : magnitude;
  return ReadStatus::complete;
}

}  // namespace

std::string format_code_table(const CodeTable& im) {
  return format_rows(im, [](std::string& out, char code) {
    out.append("   ");
    out.push_back(code);
  });
}

std::string format_number_table(const NumberTable& r1) {
  return format_rows(r1, [](std::string& out, int16_t value) { append_number(out, value); });
}

FormCount count_forms(std::string_view text, int max_width) {
  NumberScanner scan(text);
  FormCount count;
  int value = 0;
  while (scan.next_int(value, max_width) == NumberScanner::Result::number) {
    if (value < 0) {
      count.status = CountStatus::ok;
      return count;
    }
    if (++count.last >= kMaxForms) {
      count.status = CountStatus::too_many;
      return count;
    }
  }
  count.status = CountStatus::no_terminator;
  return count;
}

ReadStatus read_code_rows(std::string_view text, int last, CodeTable& im) {
  NumberScanner scan(text);
  for (int ro = 0; ro <= last; ++ro) {
    for (int co = 0; co <= last; ++co) {
      if (scan.next_char(im[ro][co]) == NumberScanner::Result::end) return ReadStatus::ended_early;
    }
    // A terminator that is not a number stays in place and is met by the
    // next character read, as a formatted read would leave it.
    int terminator = 0;
    if (scan.next_int(terminator) == NumberScanner::Result::end) return ReadStatus::ended_early;
  }
  return ReadStatus::complete;
}

namespace {

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The entries of a table file as written are four-character fields, a blank
// then up to three digits right-aligned: this reads such a field at once,
// and says false for anything else, which the general loop then reads.
bool read_field(const char*& p, const char* end, int& value) {
  if (end - p < 5 || p[0] != ' ' || !is_digit(p[3]) || !is_space_char(p[4])) return false;
  int ones = p[3] - '0';
  if (p[1] == ' ' && p[2] == ' ') {
    value = ones;
  } else if (p[1] == ' ' && is_digit(p[2])) {
    value = (p[2] - '0') * 10 + ones;
  } else if (is_digit(p[1]) && is_digit(p[2])) {
    value = (p[1] - '0') * 100 + (p[2] - '0') * 10 + ones;
  } else {
    return false;
  }
  p += 4;
  return true;
}

// Two codes as book1 writes them, "   d   d", with white space after them,
// read with one comparison of their blanks.
bool read_two_codes(const char*& p, const char* end, int16_t* into) {
  if (end - p < 9) return false;
  uint64_t word = 0;
  std::memcpy(&word, p, 8);
  constexpr uint64_t kBlankBytes = 0x00ffffff00ffffffull;
  constexpr uint64_t kBlanks = 0x0020202000202020ull;
  if ((word & kBlankBytes) != kBlanks || !is_digit(p[3]) || !is_digit(p[7]) ||
      !is_space_char(p[8])) {
    return false;
  }
  into[0] = static_cast<int16_t>(p[3] - '0');
  into[1] = static_cast<int16_t>(p[7] - '0');
  p += 8;
  return true;
}

}  // namespace

ReadStatus read_number_rows(std::string_view text, int last, NumberTable& table) {
  // A loop of its own rather than NumberScanner: a table of a thousand forms
  // is a million numbers, and this is most of the time it takes to load.
  const char* p = text.data();
  const char* end = p + text.size();
  for (int ro = 0; ro <= last; ++ro) {
    int16_t* row = table[ro].data();
    for (int co = 0; co <= last; ++co) {
      if (co < last && read_two_codes(p, end, row + co)) {
        ++co;
        continue;
      }
      int value = 0;
      if (!read_field(p, end, value)) {
        ReadStatus status = read_any_number(p, end, value);
        if (status != ReadStatus::complete) return status;
      }
      row[co] = to_int16(value);
    }
    int terminator = 0;
    ReadStatus status = read_any_number(p, end, terminator);
    if (status != ReadStatus::complete) return status;
  }
  return ReadStatus::complete;
}
