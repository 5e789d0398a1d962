#include "common/table_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "common/codes.h"
#include "common/table_file.h"
#include "common/testing/transcript.h"

namespace {

// The three-form example: form 2 does not imply form 1 in ZF.
const CodeTable kExampleIm = code_table({"140", "111", "131"});
const NumberTable kExampleR1 = number_table({{0, 2, 0}, {0, 0, 0}, {0, 0, 0}});

TEST(TableFileReader, CountsTheFirstRowOfEitherFile) {
  EXPECT_EQ(count_forms(format_code_table(kExampleIm)).last, 2);
  EXPECT_EQ(count_forms(format_number_table(kExampleR1)).last, 2);
  EXPECT_EQ(count_forms("   1  -1\n").last, 0);
  // LF-only line ends read the same.
  EXPECT_EQ(count_forms("   1   4   0  -1\n   1   1   1  -1\n").last, 2);
}

TEST(TableFileReader, RefusesFilesWithoutATerminatedFirstRow) {
  EXPECT_EQ(count_forms("").status, CountStatus::no_terminator);
  EXPECT_EQ(count_forms("   1   1   1").status, CountStatus::no_terminator);
  EXPECT_EQ(count_forms("\\documentclass").status, CountStatus::no_terminator);
  std::string wide;
  for (int i = 0; i < 1001; ++i) wide += "   0";
  EXPECT_EQ(count_forms(wide + "  -1\r\n").status, CountStatus::too_many);
  std::string widest_allowed;
  for (int i = 0; i < 1000; ++i) widest_allowed += "   0";
  FormCount ok = count_forms(widest_allowed + "  -1\r\n");
  EXPECT_EQ(ok.status, CountStatus::ok);
  EXPECT_EQ(ok.last, 999);
}

TEST(TableFileReader, FieldWidthSplitsLongNumbers) {
  // Read four characters at a time, "12345" is the two numbers 1234 and 5.
  EXPECT_EQ(count_forms("12345 -1", 4).last, 1);
  EXPECT_EQ(count_forms("12345 -1").last, 0);
}

TEST(TableFileReader, ReadsBackWhatWasWritten) {
  CodeTable table1(3, std::vector<char>(3, 0));
  EXPECT_EQ(read_code_rows(format_code_table(kExampleIm), 2, table1), ReadStatus::complete);
  EXPECT_EQ(table1, kExampleIm);
  NumberTable table2(3, std::vector<int16_t>(3, 0));
  EXPECT_EQ(read_number_rows(format_number_table(kExampleR1), 2, table2), ReadStatus::complete);
  EXPECT_EQ(table2, kExampleR1);
  // Codes read as integers give their digits.
  NumberTable codes(3, std::vector<int16_t>(3, 0));
  EXPECT_EQ(read_number_rows(format_code_table(kExampleIm), 2, codes), ReadStatus::complete);
  EXPECT_EQ(codes, number_table({{1, 4, 0}, {1, 1, 1}, {1, 3, 1}}));
}

// Fields as the writer lays them are read by shortcuts; numbers of other
// widths, glued digits and other white space must read as "%d" reads them.
TEST(TableFileReader, ReadsNumbersOfAnyLayout) {
  struct Case {
    const char* text;
    NumberTable expected;
  };
  const Case cases[] = {
      {"   1   23  -1\r\n   4   5  -1", number_table({{1, 23}, {4, 5}})},
      {"   1   2345 -1\n6\t7 -1\n", number_table({{1, 2345}, {6, 7}})},
      {" 1 2 -1 +3 -0 -1", number_table({{1, 2}, {3, 0}})},
      {" 12  7  -1  999   0  -1", number_table({{12, 7}, {999, 0}})},
      // The number after a row's entries ends it, whatever it is.
      {"   1 1 2  -1   3   4  -1", number_table({{1, 1}, {-1, 3}})},
  };
  for (const Case& c : cases) {
    NumberTable table(2, std::vector<int16_t>(2, 0));
    EXPECT_EQ(read_number_rows(c.text, 1, table), ReadStatus::complete) << c.text;
    EXPECT_EQ(table, c.expected) << c.text;
  }
}

TEST(TableFileReader, ATableThatEndsEarlyLeavesTheRestAlone) {
  CodeTable table1(3, std::vector<char>(3, 0));
  EXPECT_EQ(read_code_rows("   1   4   0  -1\r\n   1   1", 2, table1), ReadStatus::ended_early);
  const char kNone = 0;
  EXPECT_EQ(table1, (CodeTable{{code::kImplies, code::kDerivedNotZf, code::kUnknown},
                               {code::kImplies, code::kImplies, kNone},
                               {kNone, kNone, kNone}}));
  NumberTable table2(2, std::vector<int16_t>(2, 9));
  EXPECT_EQ(read_number_rows("1 2 -1 x 4 -1", 1, table2), ReadStatus::not_numbers);
  EXPECT_EQ(table2, number_table({{1, 2}, {9, 9}}));
  NumberTable big(1, std::vector<int16_t>(1, 0));
  EXPECT_EQ(read_number_rows("99999 -1", 0, big), ReadStatus::complete);
  EXPECT_EQ(big[0][0], INT16_MAX);
}

// The count looks no further than the longest first row the layout allows:
// a thousand entries, their line ends and the terminator.
TEST(TableFileReader, TheCountLooksNoFurtherThanTheLongestFirstRow) {
  CodeTable widest(kMaxForms, std::vector<char>(kMaxForms, code::kUnknown));
  std::string book1 = format_code_table(widest);
  FormCount ok = count_forms(book1);
  EXPECT_EQ(ok.status, CountStatus::ok);
  EXPECT_EQ(ok.last, kMaxForms - 1);
  EXPECT_EQ(count_forms(std::string(kLongestFirstRow - 5, ' ') + "1 -1").status, CountStatus::ok);
  EXPECT_EQ(count_forms(std::string(kLongestFirstRow, ' ') + "1 -1").status, CountStatus::too_long);
  EXPECT_EQ(count_forms(std::string(kLongestFirstRow, ' ')).status, CountStatus::no_terminator);
  EXPECT_EQ(count_forms("  -1\r\n").status, CountStatus::no_entries);
}

TEST(TableFileReader, SaysWhyAFirstRowIsNotATableFiles) {
  struct Case {
    CountStatus status;
    std::string message;
  };
  const Case cases[] = {
      {CountStatus::no_terminator,
       "\nbook1 is not a table file: no negative number ends its first row.\n"},
      {CountStatus::too_many,
       "\nbook1 is not a table file: its first row has more than 1000 entries.\n"},
      {CountStatus::too_long,
       "\nbook1 is not a table file: its first row is longer than 4024 characters.\n"},
      {CountStatus::no_entries, "\nbook1 is not a table file: its first row has no entries.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(not_a_table_file("book1", c.status), c.message);
}

// A table of many forms, as tabfill writes it, read through pieces of the
// file: every entry comes back.
TEST(TableFileReader, ReadsAWholeFileOfAThousandForms) {
  std::mt19937 random(7);
  CodeTable table1(kMaxForms, std::vector<char>(kMaxForms));
  NumberTable table2(kMaxForms, std::vector<int16_t>(kMaxForms));
  for (int n = 0; n < kMaxForms; ++n) {
    for (int k = 0; k < kMaxForms; ++k) {
      table1[n][k] = static_cast<char>(code::kUnknown + random() % 8);
      table2[n][k] = static_cast<int16_t>(random() % 1000);
    }
  }
  TempFolder folder;
  folder.write("book1", format_code_table(table1));
  folder.write("book2", format_number_table(table2));
  CodeTable im_read;
  TableFileRead book1 = read_table_file(folder.path() / "book1", im_read, {});
  EXPECT_EQ(book1.status, TableStatus::complete);
  EXPECT_EQ(book1.last, kMaxForms - 1);
  EXPECT_EQ(im_read, table1);
  NumberTable r1_read;
  EXPECT_EQ(read_table_file(folder.path() / "book2", r1_read, {}).status, TableStatus::complete);
  EXPECT_EQ(r1_read, table2);
  NumberTable r1_by_count;
  EXPECT_EQ(read_table_file(folder.path() / "book2", r1_by_count, {}, kMaxForms - 1).status,
            TableStatus::complete);
  EXPECT_EQ(r1_by_count, table2);
  // Each step starts again from the start of the file, however far the one
  // before went.
  TableFileReader reader;
  ASSERT_EQ(reader.open(folder.path() / "book1"), OpenStatus::opened);
  CodeTable again(kMaxForms, std::vector<char>(kMaxForms));
  EXPECT_EQ(reader.read_rows(kMaxForms - 1, again), ReadStatus::complete);
  EXPECT_EQ(reader.count_forms(kFieldWidth).last, kMaxForms - 1);
  EXPECT_EQ(reader.read_rows(kMaxForms - 1, again), ReadStatus::complete);
  EXPECT_EQ(again, table1);
}

// The steps are told in order, with the count; a table of characters counts
// a field at a time, as "%4d" reads.
TEST(TableFileReader, TellsEachStepAsItBegins) {
  TempFolder folder;
  folder.write("book1", "   1   4   0  -1\r\n   1   1   1  -1\r\n   1   3   1  -1\r\n");
  folder.write("wide", "12345 -1\r\n1 2 -1\r\n");
  std::string told;
  TableSteps steps{[&] { told += "opened "; },
                   [&](int last) { told += "counted " + std::to_string(last) + " "; },
                   [&] { told += "allocated"; }};
  CodeTable table1;
  EXPECT_EQ(read_table_file(folder.path() / "book1", table1, steps).status, TableStatus::complete);
  EXPECT_EQ(told, "opened counted 2 allocated");
  EXPECT_EQ(table1, kExampleIm);
  NumberTable wide;
  EXPECT_EQ(read_table_file(folder.path() / "wide", wide, {}).last, 0);
  CodeTable wide_codes;
  EXPECT_EQ(read_table_file(folder.path() / "wide", wide_codes, {}).last, 1);
}

// Anything but a regular file is refused at once, without waiting for a
// writer of a FIFO or reading a device without end.
TEST(TableFileReader, RefusesWhatIsNotARegularFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "folder");
  ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    TableStatus status;
  };
  const Case cases[] = {
      {folder.path() / "nosuch", TableStatus::missing},
      {folder.path() / "folder", TableStatus::not_regular},
      {folder.path() / "fifo", TableStatus::not_regular},
      {"/dev/zero", TableStatus::not_regular},
  };
  for (const Case& c : cases) {
    bool opened = false;
    NumberTable table;
    TableFileRead read = read_table_file(c.path, table, {[&] { opened = true; }, {}, {}});
    EXPECT_EQ(read.status, c.status) << c.path;
    EXPECT_FALSE(opened) << c.path;
    EXPECT_TRUE(table.empty()) << c.path;
  }
}

// A file that shrinks or changes after its count only ends early or stops
// being a table file; the rows read stay. The file is larger than what the
// reader holds at once, so that the change is met.
TEST(TableFileReader, AFileChangedWhileReadEndsEarlyOrIsNoTable) {
  constexpr int kForms = 200;
  const std::string book2 =
      format_number_table(NumberTable(kForms, std::vector<int16_t>(kForms, 5)));
  const size_t kept = book2.size() / 2;
  struct Case {
    std::string rewritten;
    TableStatus status;
  };
  const Case cases[] = {
      {book2.substr(0, kept), TableStatus::ended_early},
      {book2.substr(0, kept) + std::string(book2.size() - kept, 'x'), TableStatus::not_numbers},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("book2", book2);
    NumberTable table;
    TableSteps steps{{}, {}, [&] { folder.write("book2", c.rewritten); }};
    TableFileRead read = read_table_file(folder.path() / "book2", table, steps);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(table[0], std::vector<int16_t>(kForms, 5));
    EXPECT_EQ(table[kForms - 1], std::vector<int16_t>(kForms, 0));
  }
}

}  // namespace

// White space after every line end, and before the first row, is skipped by
// the reads alike but leaves no row in the writer's layout: the padded text
// is read by the general reads alone, row by row.
std::string off_layout(const std::string& text) {
  std::string padded = " ";
  for (char c : text) {
    padded.push_back(c);
    if (c == '\n') padded.push_back(' ');
  }
  return padded;
}

// Whether `text` read row by row at once, where rows are laid out as the
// writer lays them, gives what the general reads give: the same status and
// the same entries, those left as they were included, as codes and as
// numbers.
testing::AssertionResult reads_as_general_reads_do(const std::string& text, int forms) {
  CodeTable codes(forms, std::vector<char>(forms, '?'));
  CodeTable general_codes = codes;
  ReadStatus code_status = read_code_rows(text, forms - 1, codes);
  if (code_status != read_code_rows(off_layout(text), forms - 1, general_codes) ||
      codes != general_codes) {
    return testing::AssertionFailure() << "read as codes differently";
  }
  NumberTable numbers(forms, std::vector<int16_t>(forms, -7));
  NumberTable general_numbers = numbers;
  ReadStatus number_status = read_number_rows(text, forms - 1, numbers);
  if (number_status != read_number_rows(off_layout(text), forms - 1, general_numbers) ||
      numbers != general_numbers) {
    return testing::AssertionFailure() << "read as numbers differently";
  }
  return testing::AssertionSuccess();
}

// Tables as tabfill writes them, then with a few bytes changed, inserted,
// removed or cut off: rows read at once from the layout come out as the
// general reads give them, with the same status and the same entries left
// as they were.
TEST(TableFileReader, RowsInTheWritersLayoutReadAsTheGeneralReadsDo) {
  std::mt19937 random(11);
  constexpr std::string_view kBytes = " -+0123456789\r\n\t#";
  auto mutate = [&](std::string text) {
    for (int change = random() % 4; change > 0 && !text.empty(); --change) {
      size_t at = random() % text.size();
      char byte = kBytes[random() % kBytes.size()];
      switch (random() % 4) {
        case 0:
          text[at] = byte;
          break;
        case 1:
          text.insert(at, 1, byte);
          break;
        case 2:
          text.erase(at, 1);
          break;
        default:
          text.resize(at);
          break;
      }
    }
    return text;
  };
  for (int trial = 0; trial < 300; ++trial) {
    const int forms =
        static_cast<int>(trial % 3 == 0 ? 100 * (1 + random() % 2) : 1 + random() % 230);
    CodeTable table1(forms, std::vector<char>(forms));
    NumberTable table2(forms, std::vector<int16_t>(forms));
    for (int n = 0; n < forms; ++n) {
      for (int k = 0; k < forms; ++k) {
        table1[n][k] = static_cast<char>(code::kUnknown + random() % 8);
        table2[n][k] = static_cast<int16_t>(static_cast<int>(random() % 1200) - 120);
      }
    }
    const bool mutated = trial % 4 != 0;
    const std::string texts[] = {format_code_table(table1), format_number_table(table2)};
    for (const std::string& written : texts) {
      const std::string text = mutated ? mutate(written) : written;
      EXPECT_TRUE(reads_as_general_reads_do(text, forms))
          << "trial " << trial << ", " << forms << " forms";
    }
  }
}

// Every field of four bytes drawn from blanks, digits, signs, other white
// space and a letter, at each place of a row's first four fields (which the
// reader may take at once), among fields of codes and among wider numbers:
// read as the general reads read it.
TEST(TableFileReader, EveryFourByteFieldReadsAsTheGeneralReadsDo) {
  constexpr std::string_view kBytes = " 09-+\t\vx";
  constexpr int kForms = 4;
  for (const std::string plain_row : {"   1   2   3   7  -1\r\n", "   1  12 123   7  -1\r\n"}) {
    for (int at = 0; at < kForms; ++at) {
      for (int bytes = 0; bytes < 8 * 8 * 8 * 8; ++bytes) {
        std::string field;
        for (int i = 0, rest = bytes; i < kFieldWidth; ++i, rest /= 8) field += kBytes[rest % 8];
        std::string row = plain_row;
        row.replace(static_cast<size_t>(at * kFieldWidth), kFieldWidth, field);
        std::string text = row + plain_row + plain_row + plain_row;
        ASSERT_TRUE(reads_as_general_reads_do(text, kForms))
            << "field \"" << field << "\" at " << at << " of " << plain_row;
      }
    }
  }
}
