// Fuzzes the table-file reader and writer.
//
// Two properties are checked on every input:
// - Reading arbitrary bytes: count_forms agrees with the formatted reads
//   ("%d" and "%4d") that define it, and the row readers fill exactly the
//   entries that those reads reach, in order, leaving the others untouched.
// - Round trip: tables of the shape tabfill writes, made from the input,
//   formatted and read back, give the same tables and the same `last`; a
//   file cut short reads the entries before the cut and leaves the rest.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/codes.h"
#include "common/decimal.h"
#include "common/table_file.h"
#include "common/table_file_reader.h"
#include "common/table_format.h"
#include "fuzz/fuzz_support.h"

namespace {

// The reference reads: sscanf on a NUL-free text, one item per call. Used
// only where every number is short enough for sscanf to be defined.
class ScanfReads {
 public:
  explicit ScanfReads(std::string_view text) : text_(text) {}

  // One "%d" (or "%4d") read: the value, or nothing when the text ends or
  // holds something else. A failed read leaves the position after the white
  // space only, as the program's reader does.
  std::optional<int> number(bool four_wide, bool& ended) {
    skip_space();
    ended = pos_ >= text_.size();
    // A number of at most 9 digits and its sign fit in the window, so
    // sscanf sees all of it without scanning the rest of the text.
    std::string window = text_.substr(pos_, 16);
    int value = 0;
    int used = 0;
    if (std::sscanf(window.c_str(), four_wide ? "%4d%n" : "%d%n", &value, &used) != 1) {
      return std::nullopt;
    }
    pos_ += static_cast<size_t>(used);
    return value;
  }

  // One " %c" read.
  std::optional<char> character() {
    skip_space();
    if (pos_ >= text_.size()) return std::nullopt;
    return text_[pos_++];
  }

 private:
  void skip_space() {
    while (pos_ < text_.size() && is_space_char(text_[pos_])) ++pos_;
  }

  std::string text_;
  size_t pos_ = 0;
};

// True when no run of digits is longer than 9, so that sscanf's "%d" never
// overflows.
bool numbers_are_short(std::string_view text) {
  size_t run = 0;
  for (char c : text) {
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run > 9) return false;
  }
  return true;
}

// The count looks at the first kLongestFirstRow bytes alone: a file that
// goes on past them without a terminator there is too long.
FormCount reference_count(std::string_view text, bool four_wide) {
  bool cut = text.size() > kLongestFirstRow;
  ScanfReads reads(text.substr(0, kLongestFirstRow));
  FormCount count;
  for (;;) {
    bool ended = false;
    std::optional<int> value = reads.number(four_wide, ended);
    if (!value) {
      if (ended && cut) count.status = CountStatus::too_long;
      return count;  // no_terminator
    }
    if (*value < 0) {
      count.status = count.last < 0 ? CountStatus::no_entries : CountStatus::ok;
      return count;
    }
    if (++count.last >= kMaxForms) {
      count.status = CountStatus::too_many;
      return count;
    }
  }
}

int16_t clamp16(int value) {
  return static_cast<int16_t>(value > INT16_MAX   ? INT16_MAX
                              : value < INT16_MIN ? INT16_MIN
                                                  : value);
}

// What read_code_rows must leave: the characters of the " %c" reads, with a
// "%d" terminator read after each row.
void check_code_rows(std::string_view text, int last) {
  const char kUnread = '\0';
  size_t forms = static_cast<size_t>(last) + 1;
  CodeTable table1(forms, std::vector<char>(forms, kUnread));
  ReadStatus status = read_code_rows(text, last, table1);

  ScanfReads reads(text);
  ReadStatus expected = ReadStatus::complete;
  CodeTable want(forms, std::vector<char>(forms, kUnread));
  for (size_t ro = 0; ro < forms && expected == ReadStatus::complete; ++ro) {
    for (size_t co = 0; co < forms; ++co) {
      std::optional<char> c = reads.character();
      if (!c) {
        expected = ReadStatus::ended_early;
        break;
      }
      want[ro][co] = *c;
    }
    if (expected != ReadStatus::complete) break;
    bool ended = false;
    if (!reads.number(false, ended) && ended) expected = ReadStatus::ended_early;
  }
  check(status == expected, "read_code_rows status");
  check(table1 == want, "read_code_rows entries");
}

// What read_number_rows must leave: the values of the "%d" reads, held at
// the ends of the 16-bit range, up to the first read that fails.
void check_number_rows(std::string_view text, int last) {
  const int16_t kUnread = -12345;
  size_t forms = static_cast<size_t>(last) + 1;
  NumberTable table2(forms, std::vector<int16_t>(forms, kUnread));
  ReadStatus status = read_number_rows(text, last, table2);

  ScanfReads reads(text);
  ReadStatus expected = ReadStatus::complete;
  NumberTable want(forms, std::vector<int16_t>(forms, kUnread));
  for (size_t ro = 0; ro < forms && expected == ReadStatus::complete; ++ro) {
    for (size_t co = 0; co <= forms; ++co) {
      bool ended = false;
      std::optional<int> value = reads.number(false, ended);
      if (!value) {
        expected = ended ? ReadStatus::ended_early : ReadStatus::not_numbers;
        break;
      }
      if (co < forms) want[ro][co] = clamp16(*value);
    }
  }
  check(status == expected, "read_number_rows status");
  check(table2 == want, "read_number_rows entries");
}

// Arbitrary bytes against the reference reads.
void read_arbitrary(std::string_view text) {
  if (text.find('\0') != std::string_view::npos || !numbers_are_short(text)) {
    // Outside what sscanf can judge; the reader must still not fail.
    FormCount count = count_forms(text, kFieldWidth);
    check(count.last < kMaxForms, "count stays within the limit");
    return;
  }
  for (bool four_wide : {false, true}) {
    FormCount got = count_forms(text, four_wide ? 4 : 0);
    FormCount want = reference_count(text, four_wide);
    check(got.status == want.status, "count_forms status");
    check(got.last == want.last, "count_forms last");
  }
  FormCount count = count_forms(text, kFieldWidth);
  // Tables of more than a few dozen forms only slow the search down; the
  // readers' loops do not depend on the size.
  if (count.status != CountStatus::ok || count.last > 60) return;
  check_code_rows(text, count.last);
  check_number_rows(text, count.last);
}

// Tables of the shape tabfill writes, made from the bytes: codes "0" to
// "7", table 2 entries from 0 to 999.
void round_trip(std::string_view bytes) {
  if (bytes.size() < 2) return;
  // Mostly small tables; now and then rows of 98 to 103 entries, around the
  // line end after the 100th.
  unsigned shape = static_cast<uint8_t>(bytes[0]);
  size_t forms = shape < 240 ? shape % 30 + 1 : 98 + (shape - 240) % 6;
  size_t cut_at = static_cast<uint8_t>(bytes[1]);
  bytes.remove_prefix(2);
  auto byte = [&](size_t i) -> unsigned {
    return bytes.empty() ? 0u : static_cast<uint8_t>(bytes[i % bytes.size()]);
  };
  CodeTable table1(forms, std::vector<char>(forms));
  NumberTable table2(forms, std::vector<int16_t>(forms));
  for (size_t i = 0; i < forms * forms; ++i) {
    table1[i / forms][i % forms] =
        static_cast<char>(code::kUnknown + (byte(i) + i / (bytes.size() + 1)) % kCodeCount);
    table2[i / forms][i % forms] = static_cast<int16_t>((byte(i) * 7 + byte(i + 1) + i) % 1000);
  }
  int last = static_cast<int>(forms) - 1;
  std::string book1 = format_code_table(table1);
  std::string book2 = format_number_table(table2);
  for (int width : {0, kFieldWidth}) {
    FormCount count1 = count_forms(book1, width);
    FormCount count2 = count_forms(book2, width);
    check(count1.status == CountStatus::ok && count1.last == last, "book1 count");
    check(count2.status == CountStatus::ok && count2.last == last, "book2 count");
  }
  CodeTable im_read(forms, std::vector<char>(forms));
  NumberTable r1_read(forms, std::vector<int16_t>(forms));
  check(read_code_rows(book1, last, im_read) == ReadStatus::complete, "book1 complete");
  check(read_number_rows(book2, last, r1_read) == ReadStatus::complete, "book2 complete");
  check(im_read == table1, "table 1 reads back");
  check(r1_read == table2, "table 2 reads back");
  // book1 read as integers gives the digits of its codes.
  NumberTable codes(forms, std::vector<int16_t>(forms));
  check(read_number_rows(book1, last, codes) == ReadStatus::complete, "book1 as integers");
  for (size_t i = 0; i < forms * forms; ++i) {
    check(codes[i / forms][i % forms] == table1[i / forms][i % forms] - code::kUnknown,
          "book1 digits");
  }

  // Cut short before an entry: the entries before the cut read back, the
  // others keep what they held, and the read says that the file ended early.
  size_t entry = forms * forms * cut_at / 256;
  auto entries_length = [](size_t entries) {
    return entries * kFieldWidth + entries / kEntriesPerLine * kLineEnd.size();
  };
  size_t row_length = entries_length(forms) + kRowTerminator.size() + kLineEnd.size();
  size_t col = entry % forms;
  size_t cut = entry / forms * row_length + entries_length(col);
  std::string_view head = std::string_view(book1).substr(0, cut);
  CodeTable im_cut(forms, std::vector<char>(forms, 'x'));
  check(read_code_rows(head, last, im_cut) == ReadStatus::ended_early, "cut book1 status");
  for (size_t i = 0; i < forms * forms; ++i) {
    char want = i < entry ? table1[i / forms][i % forms] : 'x';
    check(im_cut[i / forms][i % forms] == want, "cut book1 entries");
  }
  // Cut anywhere, the readers still do exactly what the formatted reads do.
  size_t anywhere = book2.size() * cut_at / 256;
  check_number_rows(std::string_view(book2).substr(0, anywhere), last);
  check_code_rows(std::string_view(book1).substr(0, book1.size() * cut_at / 256), last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  read_arbitrary(text);
  round_trip(text);
  return 0;
}
