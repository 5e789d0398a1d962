#include "common/table_file_reader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/decimal.h"
#include "common/printf.h"

namespace {

// Bytes read from the file at a time.
constexpr size_t kPiece = size_t{1} << 16;
// Bytes kept at hand before each entry, so that the shortcuts below see a
// whole field and what follows it.
constexpr size_t kLookahead = 4 * kFieldWidth;

// Two entries as book1 writes them, each a field of blanks that ends in a
// digit, compared as one word: the bytes that must be blanks and their
// value.
static_assert(2 * kFieldWidth == sizeof(uint64_t));
static_assert(std::endian::native == std::endian::little);

constexpr uint64_t blank_bytes() {
  uint64_t mask = 0;
  for (int i = 0; i < 2 * kFieldWidth; ++i) {
    if (i % kFieldWidth != kFieldWidth - 1) mask |= uint64_t{0xff} << (8 * i);
  }
  return mask;
}
constexpr uint64_t kBlankBytes = blank_bytes();
constexpr uint64_t kBlanks = kBlankBytes & 0x2020202020202020ull;

// A field as the writer lays it out, a blank then digits right-aligned,
// with white space after it, read at once; false for anything else, which
// the general read then takes.
bool read_field(const char*& p, const char* end, int16_t& value) {
  if (end - p <= kFieldWidth || p[0] != ' ' || !is_space_char(p[kFieldWidth])) return false;
  if (!is_decimal_digit(p[kFieldWidth - 1])) return false;
  int number = 0;
  bool digits = false;
  for (int i = 1; i < kFieldWidth; ++i) {
    if (p[i] == ' ' && !digits) continue;
    if (!is_decimal_digit(p[i])) return false;
    digits = true;
    number = number * 10 + (p[i] - '0');
  }
  value = static_cast<int16_t>(number);
  p += kFieldWidth;
  return true;
}

// Two one-digit fields, with white space after them, with one comparison
// of their blanks.
bool read_two_codes(const char*& p, const char* end, int16_t* into) {
  constexpr int kBoth = 2 * kFieldWidth;
  if (end - p <= kBoth) return false;
  uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  const char first = p[kFieldWidth - 1];
  const char second = p[kBoth - 1];
  if ((word & kBlankBytes) != kBlanks || !is_decimal_digit(first) || !is_decimal_digit(second) ||
      !is_space_char(p[kBoth])) {
    return false;
  }
  into[0] = static_cast<int16_t>(first - '0');
  into[1] = static_cast<int16_t>(second - '0');
  p += kBoth;
  return true;
}

// The bytes of a row of `entries` entries as the table files lay it out,
// from its first field to the end of its terminator.
size_t laid_out_row_bytes(int entries) {
  return static_cast<size_t>(entries) * kFieldWidth +
         static_cast<size_t>(entries / kEntriesPerLine) * kLineEnd.size() + kRowTerminator.size();
}

// A field of a table of characters as the writer lays it out: blanks, then
// the entry, which is what skipping white space and taking one character
// gives.
bool decode_code(const char* p, char& entry) {
  if (p[0] != ' ' || p[1] != ' ' || p[2] != ' ' || is_space_char(p[3])) return false;
  entry = p[3];
  return true;
}

// A field of "%4d" that starts with a blank: blanks, an optional minus and
// one to three digits right-aligned. The blank in front of every field keeps
// the digits of two fields apart, so the number read is the field's alone.
bool decode_number(const char* p, int16_t& entry) {
  const char a = p[1], b = p[2], c = p[3];
  if (!is_decimal_digit(c)) return false;
  int value = c - '0';
  // A code, the most common field, with one comparison of its blanks.
  uint32_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if ((word & 0x00ffffffu) == 0x00202020u) {
    entry = static_cast<int16_t>(value);
    return true;
  }
  if (p[0] != ' ') return false;
  if (is_decimal_digit(b)) {
    value += 10 * (b - '0');
    if (is_decimal_digit(a)) {
      value += 100 * (a - '0');
    } else if (a == '-') {
      value = -value;
    } else if (a != ' ') {
      return false;
    }
  } else if (a != ' ' || (b != ' ' && b != '-')) {
    return false;
  } else if (b == '-') {
    value = -value;
  }
  entry = static_cast<int16_t>(value);
  return true;
}

// Four fields at once, 16 bytes, where the processor can: the common
// fields are taken by a few vector operations, and whatever they do not
// take (a minus, an entry that is no digit) field by field as above, with
// the same results.
constexpr int kFieldsAtOnce = 4;

#if defined(__SSE2__)
// Bit i of the result for byte i of `bytes` that equals `c`.
int equal_mask(__m128i bytes, char c) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)));
}

// Bit i for byte i of `bytes` that lies in [low, low + span].
int range_mask(__m128i bytes, char low, char span) {
  __m128i above = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(above, _mm_set1_epi8(span)), above));
}

// Bytes 0 to 2 of each field, and byte 3, as masks of 16 bits.
constexpr int kFieldLeads = 0x7777;
constexpr int kFieldEnds = 0x8888;

bool decode_four_codes(const char* p, char* into) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  int blanks = equal_mask(bytes, ' ');
  int controls = range_mask(bytes, '\t', '\r' - '\t');
  if ((blanks & kFieldLeads) != kFieldLeads || ((blanks | controls) & kFieldEnds) != 0) {
    return false;
  }
  // The last byte of each field, brought down to the bottom of its four
  // and packed into four bytes.
  __m128i ends = _mm_srli_epi32(bytes, 24);
  __m128i packed = _mm_packus_epi16(_mm_packs_epi32(ends, ends), _mm_setzero_si128());
  uint32_t four = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
  std::memcpy(into, &four, sizeof four);
  return true;
}

// Four fields of blanks then one to three digits, no minus.
bool decode_four_numbers(const char* p, int16_t* into) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  int blanks = equal_mask(bytes, ' ');
  int digits = range_mask(bytes, '0', 9);
  // Every byte a blank or a digit, the first of each field a blank, the
  // last a digit, and no blank after a digit (a digit in byte 1 of a field
  // has one in byte 2).
  if ((blanks | digits) != 0xffff || (digits & (kFieldEnds | 0x1111)) != kFieldEnds ||
      (digits & ~(digits >> 1) & 0x2222) != 0) {
    return false;
  }
  __m128i zero = _mm_setzero_si128();
  __m128i values = _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')),
                                 _mm_cmpeq_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), zero));
  __m128i weights = _mm_setr_epi16(0, 100, 10, 1, 0, 100, 10, 1);
  // Per field two sums of 32 bits, hundreds and tens with units, added.
  __m128i low = _mm_madd_epi16(_mm_unpacklo_epi8(values, zero), weights);
  __m128i high = _mm_madd_epi16(_mm_unpackhi_epi8(values, zero), weights);
  low = _mm_add_epi32(low, _mm_srli_epi64(low, 32));
  high = _mm_add_epi32(high, _mm_srli_epi64(high, 32));
  __m128i fields = _mm_unpacklo_epi64(_mm_shuffle_epi32(low, _MM_SHUFFLE(3, 1, 2, 0)),
                                      _mm_shuffle_epi32(high, _MM_SHUFFLE(3, 1, 2, 0)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(into), _mm_packs_epi32(fields, fields));
  return true;
}
#else
bool decode_four_codes(const char*, char*) { return false; }
bool decode_four_numbers(const char*, int16_t*) { return false; }
#endif

bool decode_four(const char* p, char* into) { return decode_four_codes(p, into); }
bool decode_four(const char* p, int16_t* into) { return decode_four_numbers(p, into); }

// Decodes the `entries` fields from `p` laid out as the writer lays them,
// line ends and terminator in place, the terminator followed by white space
// so that no digit lengthens it; false at the first byte that differs.
template <typename Entry, typename Decode>
bool decode_laid_out_row(const char* p, int entries, Entry* into, Decode decode) {
  static_assert(kEntriesPerLine % kFieldsAtOnce == 0);
  for (int co = 0; co < entries;) {
    const int line_end = std::min(entries, co + kEntriesPerLine);
    for (; co + kFieldsAtOnce <= line_end; co += kFieldsAtOnce, p += kFieldsAtOnce * kFieldWidth) {
      if (decode_four(p, into + co)) continue;
      for (int i = 0; i < kFieldsAtOnce; ++i) {
        if (!decode(p + i * kFieldWidth, into[co + i])) return false;
      }
    }
    for (; co < line_end; ++co, p += kFieldWidth) {
      if (!decode(p, into[co])) return false;
    }
    if (co % kEntriesPerLine == 0) {
      if (std::memcmp(p, kLineEnd.data(), kLineEnd.size()) != 0) return false;
      p += kLineEnd.size();
    }
  }
  return std::memcmp(p, kRowTerminator.data(), kRowTerminator.size()) == 0 &&
         is_space_char(p[kRowTerminator.size()]);
}

}  // namespace

TableFileReader::TableFileReader(std::string_view text)
    : start_(text.data()), p_(start_), end_(start_ + text.size()), held_(end_) {}

OpenStatus TableFileReader::open(const std::filesystem::path& path) {
  OpenStatus status = file_.open(path);
  if (status != OpenStatus::opened) return status;
  buffer_.assign(kPiece, '\0');
  start_ = p_ = end_ = held_ = buffer_.data();
  offset_ = 0;
  more_ = true;
  return status;
}

// Keeps the bytes not yet read and reads more after them; false when no
// more came.
bool TableFileReader::refill() {
  if (!more_ || counting_) return false;
  size_t kept = static_cast<size_t>(held_ - p_);
  offset_ += static_cast<size_t>(p_ - start_);
  std::memmove(buffer_.data(), p_, kept);
  start_ = p_ = buffer_.data();
  ssize_t n;
  do {
    n = ::read(file_.fd(), buffer_.data() + kept, buffer_.size() - kept);
  } while (n < 0 && errno == EINTR);
  // A read error is met as the end of the file.
  if (n <= 0) more_ = false;
  held_ = end_ = start_ + kept + (n > 0 ? static_cast<size_t>(n) : 0);
  return n > 0;
}

void TableFileReader::want(size_t bytes) {
  while (static_cast<size_t>(held_ - p_) < bytes && refill()) {
  }
}

void TableFileReader::from_start() {
  if (offset_ != 0) {
    // The bytes of the file's start are no longer held: read them again.
    lseek(file_.fd(), 0, SEEK_SET);
    offset_ = 0;
    start_ = p_ = held_ = buffer_.data();
    more_ = true;
  }
  p_ = start_;
  end_ = held_;
}

// A row laid out exactly as the writer lays it out, read at once: what the
// general reads would take from it, decoded into `scratch` first so that a
// row that differs anywhere leaves the table as it was for them. The line
// end of the row before, white space they would skip, is passed over.
template <typename Entry, typename Decode>
bool TableFileReader::take_laid_out_row(int last, Entry* row, std::vector<Entry>& scratch,
                                        Decode decode) {
  const size_t bytes = laid_out_row_bytes(last + 1);
  want(kLineEnd.size() + bytes + 1);
  const char* p = p_;
  if (static_cast<size_t>(held_ - p) >= kLineEnd.size() &&
      std::memcmp(p, kLineEnd.data(), kLineEnd.size()) == 0) {
    p += kLineEnd.size();
  }
  if (static_cast<size_t>(held_ - p) <= bytes) return false;
  scratch.resize(static_cast<size_t>(last) + 1);
  if (!decode_laid_out_row(p, last + 1, scratch.data(), decode)) return false;
  std::copy(scratch.begin(), scratch.end(), row);
  p_ = p + bytes;
  return true;
}

bool TableFileReader::skip_space() {
  for (;;) {
    while (p_ < end_ && is_space_char(*p_)) ++p_;
    if (p_ < end_) return true;
    if (!refill()) return false;
  }
}

TableFileReader::Item TableFileReader::next_int(int& value, int max_width) {
  if (!skip_space()) return Item::end;
  want(2);
  const char* digits = p_;
  bool negative = *digits == '-';
  if (*digits == '-' || *digits == '+') ++digits;
  // A sign alone is no number; it stays, as a failed formatted read leaves
  // what it could not take.
  if (digits == end_ || !is_decimal_digit(*digits) || (max_width == 1 && digits != p_)) {
    return Item::not_number;
  }
  int taken = static_cast<int>(digits - p_);
  p_ = digits;
  Decimal<int16_t> number(negative);
  for (;;) {
    while (p_ < end_ && is_decimal_digit(*p_) && (max_width <= 0 || taken < max_width)) {
      number.add(*p_++);
      ++taken;
    }
    if (p_ < end_ || (max_width > 0 && taken >= max_width) || !refill()) break;
  }
  value = number.value();
  return Item::number;
}

FormCount TableFileReader::count_forms(int max_width) {
  from_start();
  want(kLongestFirstRow + 1);
  bool cut = static_cast<size_t>(held_ - p_) > kLongestFirstRow;
  end_ = p_ + std::min(static_cast<size_t>(held_ - p_), kLongestFirstRow);
  counting_ = true;
  FormCount count;
  int value = 0;
  for (;;) {
    Item item = next_int(value, max_width);
    if (item != Item::number) {
      count.status = item == Item::end && cut ? CountStatus::too_long : CountStatus::no_terminator;
      break;
    }
    if (value < 0) {
      count.status = count.last < 0 ? CountStatus::no_entries : CountStatus::ok;
      break;
    }
    if (++count.last >= kMaxForms) {
      count.status = CountStatus::too_many;
      break;
    }
  }
  counting_ = false;
  end_ = held_;
  return count;
}

ReadStatus TableFileReader::read_rows(int last, CodeTable& table) {
  from_start();
  std::vector<char> scratch;
  for (int ro = 0; ro <= last; ++ro) {
    char* row = table[ro].data();
    if (take_laid_out_row(last, row, scratch, decode_code)) continue;
    // A copy of the read position, which the stores of characters to the
    // table cannot be taken to change.
    const char* p = p_;
    for (int co = 0; co <= last; ++co) {
      while (p < end_ && is_space_char(*p)) ++p;
      if (p == end_) {
        p_ = p;
        if (!skip_space()) return ReadStatus::ended_early;
        p = p_;
      }
      row[co] = *p++;
    }
    p_ = p;
    // A terminator that is not a number stays in place and is met by the
    // next character read, as a formatted read would leave it.
    int terminator = 0;
    if (next_int(terminator) == Item::end) return ReadStatus::ended_early;
  }
  return ReadStatus::complete;
}

ReadStatus TableFileReader::read_rows(int last, NumberTable& table) {
  from_start();
  std::vector<int16_t> scratch;
  // The shortcuts work on copies of the read position, which the stores to
  // the table leave in registers; the general read takes it over.
  const char* p = p_;
  const char* end = end_;
  auto general_read = [&](int& value) {
    p_ = p;
    Item item = next_int(value);
    p = p_;
    end = end_;
    return item;
  };
  auto failure = [](Item item) {
    return item == Item::end ? ReadStatus::ended_early : ReadStatus::not_numbers;
  };
  for (int ro = 0; ro <= last; ++ro) {
    int16_t* row = table[ro].data();
    if (take_laid_out_row(last, row, scratch, decode_number)) continue;
    p = p_;
    end = end_;
    for (int co = 0; co <= last; ++co) {
      if (static_cast<size_t>(end - p) < kLookahead && more_) {
        p_ = p;
        want(kLookahead);
        p = p_;
        end = end_;
      }
      if (co < last && read_two_codes(p, end, row + co)) {
        ++co;
        continue;
      }
      if (read_field(p, end, row[co])) continue;
      int value = 0;
      if (Item item = general_read(value); item != Item::number) return failure(item);
      row[co] = static_cast<int16_t>(value);
    }
    int terminator = 0;
    if (Item item = general_read(terminator); item != Item::number) return failure(item);
  }
  return ReadStatus::complete;
}

FormCount count_forms(std::string_view text, int max_width) {
  TableFileReader reader(text);
  return reader.count_forms(max_width);
}

ReadStatus read_code_rows(std::string_view text, int last, CodeTable& table) {
  TableFileReader reader(text);
  return reader.read_rows(last, table);
}

ReadStatus read_number_rows(std::string_view text, int last, NumberTable& table) {
  TableFileReader reader(text);
  return reader.read_rows(last, table);
}

std::string not_a_table_file(std::string_view name, CountStatus status) {
  std::string why;
  switch (status) {
    case CountStatus::ok:
      return "";
    case CountStatus::no_terminator:
      why = "no negative number ends its first row";
      break;
    case CountStatus::too_many:
      why = strprintf("its first row has more than %d entries", kMaxForms);
      break;
    case CountStatus::too_long:
      why = strprintf("its first row is longer than %zu characters", kLongestFirstRow);
      break;
    case CountStatus::no_entries:
      why = "its first row has no entries";
      break;
  }
  return strprintf("\n%s is not a table file: %s.\n", std::string(name).c_str(), why.c_str());
}

std::string incomplete_table_file(std::string_view name, TableStatus status, int last) {
  const std::string file(name);
  if (status == TableStatus::ended_early) {
    return strprintf("\n%s is not a table file: it ends before its %d rows are complete.\n",
                     file.c_str(), last + 1);
  }
  if (status == TableStatus::not_numbers) {
    return strprintf("\n%s is not a table file: it holds something that is not a number.\n",
                     file.c_str());
  }
  return "";
}

namespace {

// Allocates `rows` zero-filled rows of `rows` entries one by one, after the
// row references, so that running out of memory is met at a row: the row
// where it ran out, -1 at the references, nothing when it did not. What was
// allocated is then released.
template <typename Table>
std::optional<int> allocate_rows(Table& table, int rows) {
  int row = -1;
  try {
    table.clear();
    table.reserve(static_cast<size_t>(rows));
    for (row = 0; row < rows; ++row) table.emplace_back(static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
    Table().swap(table);
    return row;
  }
  return std::nullopt;
}

// Entries kept as characters are counted a field at a time.
int count_width(const CodeTable&) { return kFieldWidth; }
int count_width(const NumberTable&) { return 0; }

template <typename Table>
TableFileRead read_whole(const std::filesystem::path& path, Table& table, const TableSteps& steps,
                         std::optional<int> known_last) {
  TableFileRead result;
  TableFileReader reader;
  switch (reader.open(path)) {
    case OpenStatus::missing:
      result.status = TableStatus::missing;
      return result;
    case OpenStatus::not_regular:
      result.status = TableStatus::not_regular;
      return result;
    case OpenStatus::opened:
      break;
  }
  if (steps.opened) steps.opened();
  if (known_last) {
    result.last = *known_last;
  } else {
    FormCount count = reader.count_forms(count_width(table));
    if (count.status != CountStatus::ok) {
      result.status = TableStatus::not_a_table;
      result.count = count.status;
      return result;
    }
    result.last = count.last;
    if (steps.counted) steps.counted(count.last);
  }
  if (std::optional<int> row = allocate_rows(table, result.last + 1)) {
    result.status = TableStatus::out_of_memory;
    result.row = *row;
    return result;
  }
  if (steps.allocated) steps.allocated();
  switch (reader.read_rows(result.last, table)) {
    case ReadStatus::complete:
      result.status = TableStatus::complete;
      break;
    case ReadStatus::ended_early:
      result.status = TableStatus::ended_early;
      break;
    case ReadStatus::not_numbers:
      result.status = TableStatus::not_numbers;
      break;
  }
  return result;
}

}  // namespace

TableFileRead read_table_file(const std::filesystem::path& path, CodeTable& table,
                              const TableSteps& steps, std::optional<int> last) {
  return read_whole(path, table, steps, last);
}

TableFileRead read_table_file(const std::filesystem::path& path, NumberTable& table,
                              const TableSteps& steps, std::optional<int> last) {
  return read_whole(path, table, steps, last);
}
