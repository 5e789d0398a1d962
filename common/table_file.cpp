/*
 * Both tables go through format_rows, which lays out rows and line ends while a callback appends
 * each entry, padded on the left to kFieldWidth.
 */
#include "common/table_file.h"

#include "common/table_format.h"

namespace {

// Adds nothing once length reaches kFieldWidth, so a longer number is written whole.
void pad_to_field(std::string& out, int length) {
  for (int pad = length; pad < kFieldWidth; ++pad) out.push_back(' ');
}

void append_number(std::string& out, int value) {
  char digits[12];
  int len = 0;
  bool negative = value < 0;
  // Negated as unsigned, because the magnitude of the smallest int does not fit in an int.
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    // Lowest digit first: 45 is held as "54" and copied out backwards after the padding.
    digits[len++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits[len++] = '-';
  pad_to_field(out, len);
  while (len > 0) out.push_back(digits[--len]);
}

template <typename Row, typename Put>
std::string format_rows(const std::vector<Row>& rows, Put put) {
  std::string out;
  size_t width = rows.empty() ? 0 : rows[0].size();
  out.reserve(rows.size() * (width * kFieldWidth + width / kEntriesPerLine * kLineEnd.size() +
                             kRowTerminator.size() + kLineEnd.size()));
  for (const Row& row : rows) {
    int count = 0;
    for (auto entry : row) {
      put(out, entry);
      // A row of exactly kEntriesPerLine entries ends its line here, so its terminator starts the
      // next one.
      if (++count == kEntriesPerLine) {
        out.append(kLineEnd);
        count = 0;
      }
    }
    out.append(kRowTerminator);
    out.append(kLineEnd);
  }
  return out;
}

}  // namespace

std::string format_code_table(const CodeTable& table1) {
  return format_rows(table1, [](std::string& out, char code) {
    pad_to_field(out, 1);
    out.push_back(code);
  });
}

std::string format_number_table(const NumberTable& table2) {
  return format_rows(table2, [](std::string& out, int16_t value) { append_number(out, value); });
}
