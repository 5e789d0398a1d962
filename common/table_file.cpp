#include "common/table_file.h"

#include <cstdint>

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

ReadStatus read_number_rows(std::string_view text, int last, NumberTable& table) {
  NumberScanner scan(text);
  for (int ro = 0; ro <= last; ++ro) {
    for (int co = 0; co <= last + 1; ++co) {
      int value = 0;
      switch (scan.next_int(value)) {
        case NumberScanner::Result::end:
          return ReadStatus::ended_early;
        case NumberScanner::Result::not_number:
          return ReadStatus::not_numbers;
        case NumberScanner::Result::number:
          if (co <= last) table[ro][co] = to_int16(value);
          break;
      }
    }
  }
  return ReadStatus::complete;
}
