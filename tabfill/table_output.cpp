/*
 * Lays both tables out as text and hands the pair to replace_pair. table_text goes over the rows
 * twice, first to bound the size and then to write through a moving pointer without bounds checks,
 * so put must never write more than widest_field gives for its entry type. Numbers from 0 to 999
 * are copied from fields made at compile time; others are formatted on the spot.
 */
#include "tabfill/table_output.h"

#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "common/table_format.h"

namespace {

using Field = std::array<char, kFieldWidth>;

// Every table 2 entry a table file can hold, 0 to 999, as its field.
constexpr std::array<Field, kMaxForms> number_fields() {
  std::array<Field, kMaxForms> fields{};
  for (int value = 0; value < kMaxForms; ++value) {
    Field& f = fields[static_cast<size_t>(value)];
    f = {' ', ' ', ' ', ' '};
    int digit = kFieldWidth;
    int left = value;
    // Digits go in from the right: 42 puts '2' at index 3 and '4' at index 2, leaving two blanks.
    // The test comes last so that 0 still gets its one digit.
    do {
      f[static_cast<size_t>(--digit)] = static_cast<char>('0' + left % 10);
      left /= 10;
    } while (left != 0);
  }
  return fields;
}

constexpr std::array<Field, kMaxForms> kNumberFields = number_fields();

// "%4d" for any other value: right-aligned in four characters, or wider.
char* put_wide_number(char* at, int value) {
  char digits[8];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  size_t length = static_cast<size_t>(end - digits);
  // -5 gets two blanks here; -32768 is already wider than four characters and gets none.
  for (size_t pad = length; pad < kFieldWidth; ++pad) *at++ = ' ';
  std::memcpy(at, digits, length);
  return at + length;
}

size_t widest_field(char) { return kFieldWidth; }
size_t widest_field(int16_t) { return 6; }  // "-32768"

// Rows of fields, a line end after every 100 of a row, each row closed by
// the terminator and a line end; `put` writes one entry and returns where
// the next one starts.
template <typename Row, typename Put>
TableText table_text(const std::vector<Row>& rows, Put put) {
  size_t most = 0;
  for (const Row& row : rows) {
    // An upper bound for the row: 250 entries count two inner line ends, from 250 / 100, besides
    // the terminator and the closing line end.
    most += row.size() * widest_field(typename Row::value_type{}) +
            row.size() / kEntriesPerLine * kLineEnd.size() + kRowTerminator.size() +
            kLineEnd.size();
  }
  TableText text{std::make_unique_for_overwrite<char[]>(most), 0};
  char* at = text.bytes.get();
  for (const Row& row : rows) {
    size_t count = 0;
    for (auto entry : row) {
      at = put(at, entry);
      if (++count == kEntriesPerLine) {
        std::memcpy(at, kLineEnd.data(), kLineEnd.size());
        at += kLineEnd.size();
        // A row of exactly 100 entries has just had its line end, so its terminator stands on a
        // line of its own.
        count = 0;
      }
    }
    std::memcpy(at, kRowTerminator.data(), kRowTerminator.size());
    at += kRowTerminator.size();
    std::memcpy(at, kLineEnd.data(), kLineEnd.size());
    at += kLineEnd.size();
  }
  // Number entries were reserved at six characters but may take four, so the size comes from where
  // writing stopped.
  text.size = static_cast<size_t>(at - text.bytes.get());
  return text;
}

}  // namespace

TableText book1_text(const CodeTable& table1) {
  return table_text(table1, [](char* at, char code) {
    const Field field = {' ', ' ', ' ', code};
    std::memcpy(at, field.data(), kFieldWidth);
    return at + kFieldWidth;
  });
}

TableText book2_text(const NumberTable& table2) {
  return table_text(table2, [](char* at, int16_t value) {
    // Negative values must turn off here, before the cast to size_t would make them huge indexes.
    if (value < 0 || value >= kMaxForms) return put_wide_number(at, value);
    std::memcpy(at, kNumberFields[static_cast<size_t>(value)].data(), kFieldWidth);
    return at + kFieldWidth;
  });
}

ReplacementOutcome write_table_pair(const std::filesystem::path& folder, const CodeTable& table1,
                                    const NumberTable& table2, const ReplacementOptions& options) {
  TableText book1 = book1_text(table1);
  TableText book2 = book2_text(table2);
  return replace_pair(folder, book1.view(), book2.view(), options);
}
