#ifndef COMMON_TABLE_FILE_READER_H_
#define COMMON_TABLE_FILE_READER_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/regular_file.h"
#include "common/table_format.h"
#include "common/tables.h"

// Reading book1 and book2 (or any file of their shape) the way formatted
// reads meet them: white space (blanks, tabs, CR, LF) is skipped before
// every item, a number is an optional sign and decimal digits, an entry kept
// as a character is the next non-blank one. The reader never writes to the
// screen: it says how each step went and the program's dialogue tells the
// user.
//
// A file is read with ordinary reads, a piece at a time, and no further than
// the terminator of its last row: a file that shrinks or changes meanwhile
// only ends early or stops being a table file.

// The most characters a first row can take up to the end of its terminator:
// that of kMaxForms entries as the table files lay them out. The count looks
// no further.
constexpr size_t kLongestFirstRow =
    kMaxForms * kFieldWidth + kMaxForms / kEntriesPerLine * kLineEnd.size() + kRowTerminator.size();

// How the first row of a table file ends.
enum class CountStatus {
  ok,             // a negative number follows one to kMaxForms entries
  no_terminator,  // the file ends, or holds something not a number, first
  too_many,       // more than kMaxForms entries before any negative number
  too_long,       // no negative number within kLongestFirstRow characters
  no_entries,     // the first number of the file is negative
};

struct FormCount {
  CountStatus status = CountStatus::no_terminator;
  int last = -1;  // entries of the first row less one, when status is ok
};

enum class ReadStatus {
  complete,     // every entry and every row terminator was read
  ended_early,  // the file ended first; entries not read are left as they were
  not_numbers,  // something that is not a number stopped the integer reads
};

class TableFileReader {
 public:
  // A reader of a file, once open() has opened it.
  TableFileReader() = default;
  // A reader of a text held in memory.
  explicit TableFileReader(std::string_view text);
  TableFileReader(const TableFileReader&) = delete;
  TableFileReader& operator=(const TableFileReader&) = delete;

  OpenStatus open(const std::filesystem::path& path);

  // Finds `last` from the start of the file by counting the non-negative
  // numbers before the first negative one, within kLongestFirstRow
  // characters. `max_width` > 0 limits the characters taken for one number,
  // sign included, as a field width does.
  FormCount count_forms(int max_width = 0);

  // Fills the `last` + 1 rows of an already allocated table from the start
  // of the file: `last` + 1 entries, then the row terminator, per row. A
  // table of characters takes each entry as one character; its terminators
  // are read as numbers, and one that is not a number stays to be met by the
  // next character read. A table of integers takes every entry as a number,
  // held at the ends of the 16-bit range.
  ReadStatus read_rows(int last, CodeTable& table);
  ReadStatus read_rows(int last, NumberTable& table);

 private:
  enum class Item { number, not_number, end };

  bool refill();
  void want(size_t bytes);
  bool skip_space();
  Item next_int(int& value, int max_width = 0);
  void from_start();
  template <typename Entry, typename Decode>
  bool take_laid_out_row(int last, Entry* row, std::vector<Entry>& scratch, Decode decode);

  RegularFile file_;
  std::vector<char> buffer_;     // the bytes read from the file
  const char* start_ = nullptr;  // the first byte held
  const char* p_ = nullptr;      // the next byte to read
  const char* end_ = nullptr;    // the end of the bytes the reads may take
  const char* held_ = nullptr;   // the end of the bytes held
  size_t offset_ = 0;            // where in the file start_ stands
  bool more_ = false;            // the file may hold bytes past held_
  bool counting_ = false;        // the count looks at the first bytes alone
};

// The same steps on a text held in memory.
FormCount count_forms(std::string_view text, int max_width = 0);
ReadStatus read_code_rows(std::string_view text, int last, CodeTable& table);
ReadStatus read_number_rows(std::string_view text, int last, NumberTable& table);

// "\n<name> is not a table file: ...\n", the message of both programs for a
// first row that is not a table file's.
std::string not_a_table_file(std::string_view name, CountStatus status);

// A whole table file read into a table, with the dialogue told of each
// step as it begins, so that it can speak between them.
struct TableSteps {
  std::function<void()> opened;           // the file is open; the count begins
  std::function<void(int last)> counted;  // the first row holds `last` + 1 entries
  std::function<void()> allocated;        // the rows are there; the reading begins
};

enum class TableStatus {
  complete,
  ended_early,    // the rows read are kept
  not_numbers,    // the rows read are kept
  missing,        // the file cannot be opened
  not_regular,    // a FIFO, a device, a folder
  not_a_table,    // its first row is not a table file's: see `count`
  out_of_memory,  // at `row`, or at the row references when `row` is -1
};

// How read_table_file ended for one file.
struct TableFileRead {
  TableStatus status = TableStatus::missing;
  CountStatus count = CountStatus::ok;
  int last = -1;
  int row = -1;
};

// "\n<name> is not a table file: ...\n" for a file whose rows, `last` + 1 of
// them, could not be read whole (`status` ended_early or not_numbers);
// empty for any other status.
std::string incomplete_table_file(std::string_view name, TableStatus status, int last);

// Opens the file, counts the forms of its first row (unless `last` is
// given: book2 is read with book1's count), allocates the rows one by one,
// zero-filled, and reads them. A table of characters counts as "%4d" reads,
// a field of the layout at a time; a table of integers takes each number
// whole. Whatever was allocated is released when the rows could not be.
TableFileRead read_table_file(const std::filesystem::path& path, CodeTable& table,
                              const TableSteps& steps, std::optional<int> last = std::nullopt);
TableFileRead read_table_file(const std::filesystem::path& path, NumberTable& table,
                              const TableSteps& steps, std::optional<int> last = std::nullopt);

#endif  // COMMON_TABLE_FILE_READER_H_
