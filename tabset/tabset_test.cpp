/*
 * Checks the dialogue and its document by running run_tabset on typed lines in a temporary folder,
 * then comparing the screen, the files left and often the exit status. Expected screens are put
 * together from the question texts at the top, expected documents from literal pieces of the page
 * layout. Where the layout is not the point, the document of a plain run in a fresh folder is the
 * measure. Page layout is tested first, then answers and refusals, then ends of input, interrupts
 * and write errors. Status 1 is expected of a finished run, whether or not it wrote a document.
 */
#include "tabset/tabset.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/table_file.h"
#include "common/testing/child_run.h"
#include "common/testing/not_regular.h"
#include "common/testing/transcript.h"
#include "tabset/testing/sample_tables.h"

namespace {

// The screen holds what tabset prints and not what is typed, so the questions of a run follow each
// other directly and can be joined with +.
const std::string kAskInput =
    "\n\nEnter the name of the file to be converted to \nTeX.  This will usually be book1 or "
    "book2\n";
const std::string kAskOutput =
    "\nTo what file name should the TeX file be\n written?  Must be different from the input "
    "file.\n";
const std::string kAskDate = "\nToday's date?\n";
const std::string kAskTable = "\nWill the output be Table 1 or Table 2?\nRespond 1 or 2.\n";

std::string overwrite_question(const std::string& name) {
  return "\n\n" + name + " already exists.\n  Overwrite? (y/n)\n";
}

// `last` is the highest form number, not the count: a table of 6 forms says 5. The text comes once
// the output name is settled and before the date is asked.
std::string reading(const std::string& name, int last) {
  return "\nThe number of the last form is " + std::to_string(last) + "\n\nNow reading in " + name +
         "\n This will take a while\n";
}

// The screen of a run that asks each question once and writes the document.
std::string whole_dialogue(const std::string& name, int last) {
  return kAskInput + kAskOutput + reading(name, last) + kAskDate + kAskTable;
}

RunResult run_tabset_on(const Files& fixtures, std::string_view input) {
  return run_program(&run_tabset, input, fixtures);
}

// The lines of a document; every line must end in CR LF.
std::vector<std::string> lines_of(const std::string& document) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < document.size()) {
    size_t end = document.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the document does not end in CR LF";
      // ADD_FAILURE does not leave the function. Without the break, npos + 2 would wrap round to 1
      // and the loop would start over without end.
      break;
    }
    std::string line = document.substr(start, end - start);
    // The text is cut at CR LF, so a line feed still inside a piece had no CR before it:
    // "a\nb\r\n" gives the single piece "a\nb".
    if (line.find('\n') != std::string::npos) ADD_FAILURE() << "bare line feed in: " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// The lines of each block, from its caption to its "\eject".
std::vector<std::vector<std::string>> blocks_of(const std::string& document) {
  std::vector<std::vector<std::string>> blocks;
  // False outside a block, which keeps the headline, the geometry line and the final "\end" out of
  // the blocks. It is cleared after the line is stored, so "\eject" is the block's last line.
  bool open = false;
  for (const std::string& line : lines_of(document)) {
    if (line.starts_with("ROWS ")) {
      blocks.emplace_back();
      open = true;
    }
    if (open) blocks.back().push_back(line);
    if (line == "\\par\\vfill \\eject") open = false;
  }
  return blocks;
}

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A table of `last` + 1 forms whose entry at row n, column k is 10 n + k, so
// that every cell tells where it comes from.
std::string numbered_book2(int last) {
  NumberTable table2(last + 1, std::vector<int16_t>(last + 1));
  for (int n = 0; n <= last; ++n) {
    // The largest entry used is 10 * 48 + 48 = 528, below 1000, where a cell would be left empty.
    for (int k = 0; k <= last; ++k) table2[n][k] = static_cast<int16_t>(10 * n + k);
  }
  return format_number_table(table2);
}

// The expected row line of that table for the columns `firstcol` to
// `lastcol`.
std::string numbered_row(int row, int firstcol, int lastcol, int last) {
  std::string line = std::to_string(row) + "&";
  for (int col = firstcol; col <= lastcol; ++col) {
    // Past the last form the label stays and the cells become dashes: row 49 of a table ending at
    // 48 is "49&", 25 times "&-", then "\cr".
    line += row <= last && col <= last ? "&" + std::to_string(10 * row + col) : "&-";
  }
  return line + "\\cr";
}

// Holds for runs that answer "Mon 12.03.1998" and 1.
const std::string kHeadline = "\\headline={\\centerline{\\rm TABLE 1 \\hskip.5in Mon 12.03.1998}}";
const std::string kGeometry = "\\vsize 9.65in  \\voffset -.3in \\hsize7.5in \\hoffset-.5in";

// Ten lines. The template has 3 + 6 * 4 = 27 columns: the row label, the vertical rule and 25
// numbers.
const std::string kAlignmentStart = crlf(
    "\\medskip\n"
    "{\\offinterlineskip \n"
    "\\tabskip 0pt\n"
    "\\halign{\\strut \\hfil # & \\vrule # &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil#\n"
    "&\\hfil# &\\hfil# &\\hfil# &\\hfil# \\cr\n");
const std::string kFirstHeaderRow =
    "&&0&1&2&3&4&5&6&7&8&9&10&11&12&13&14&15&16&17&18&19&20&21&22&23&24\\cr";
// The heading runs on to 49 even when the last form is 47; the cells below 48 and 49 are then
// dashes.
const std::string kSecondHeaderRow =
    "&&25&26&27&28&29&30&31&32&33&34&35&36&37&38&39&40&41&42&43&44&45&46&47&48&49\\cr";
// Six lines, the rule included. After the label and the empty rule column come 5 + 4 * 5 = 25
// widths; the 9mm ones make a wider gap before columns 5, 10, 15 and 20 of the block.
const std::string kWidthsRow = crlf(
    "\\hskip7mm&&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm\n"
    "&\\hskip9mm&\\hskip7mm&\\hskip7mm&\\hskip7mm&\\hskip7mm \\cr\n"
    "\\noalign{\\hrule}\n");
// The row reaches past the second column, whose template draws the rule, so the vertical line is
// not broken by the gap.
const std::string kSpacer = "&& \\cr\r\n";
// The two braces close the \halign and the group that \offinterlineskip was set in.
const std::string kBlockEnd = "}}\r\n\\par\\vfill \\eject\r\n";
const std::string kDocumentEnd = "\\end\r\n";

std::string line(const std::string& text) { return text + "\r\n"; }

// Rows `first` to `last`, both included, of a block whose 25 cells are all 0.
std::string zero_rows(int first, int last) {
  std::string rows;
  for (int row = first; row <= last; ++row) {
    rows += line(std::to_string(row) + "&" + repeat("&0", 25) + "\\cr");
  }
  return rows;
}

std::string dash_rows(int first, int last) {
  std::string rows;
  for (int row = first; row <= last; ++row) {
    rows += line(std::to_string(row) + "&" + repeat("&-", 25) + "\\cr");
  }
  return rows;
}

// A book2 of 25 forms, mostly 0, with entries of every width in row 0, one
// of 1000 that leaves its cell empty, and a negative one that does as well.
std::string golden_book2() {
  NumberTable table2(25, std::vector<int16_t>(25, 0));
  table2[0] = {1000, 0, 7, 10, 99, 100, 999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Gives "3&&" and then 24 times "&0": the cell is there but empty.
  table2[3][0] = -5;
  // The far corner differs from its neighbours, so a row or column dropped at the last form shows:
  // row 24 must end in "&24", and row 25 must be dashes.
  table2[24][24] = 24;
  return format_number_table(table2);
}

// Forms 0 to 24 fill the 25 columns exactly, so there is one block, but its 48 rows go on to 47
// with dashes from 25 on. A spacer follows rows 5, 11 and so on up to 41, none row 47. Row 0
// begins "0&&&0" because the entry 1000 leaves nothing between its separators.
TEST(Tabset, TypesetsOneBlockWithRowsBeyondTheLastForm) {
  Files fixtures = {{"book2", golden_book2()}};
  RunResult run = run_tabset_on(fixtures, "book2\nout.tex\nMon 12.03.1998\n1\n");
  std::string expected =
      line(kHeadline) + line(kGeometry) + line("ROWS 0 TO 47 \\hskip.5in COLUMNS 0 TO 24\\par") +
      kAlignmentStart + line(kFirstHeaderRow) + kWidthsRow +
      line("0&&&0&7&10&99&100&999" + repeat("&0", 18) + "\\cr") + zero_rows(1, 2) +
      line("3&&" + repeat("&0", 24) + "\\cr") + zero_rows(4, 5) + kSpacer +       //
      zero_rows(6, 11) + kSpacer +                                                //
      zero_rows(12, 17) + kSpacer +                                               //
      zero_rows(18, 23) + kSpacer +                                               //
      line("24&" + repeat("&0", 24) + "&24\\cr") + dash_rows(25, 29) + kSpacer +  //
      dash_rows(30, 35) + kSpacer +                                               //
      dash_rows(36, 41) + kSpacer +                                               //
      dash_rows(42, 47) + kBlockEnd + kDocumentEnd;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen, whole_dialogue("book2", 24));
  EXPECT_EQ(run.files, with(fixtures, {{"out.tex", expected}}));
}

// 48 forms fill the rows of a block exactly, so no second row block may begin, while the columns
// need a second one, from 25 to 49.
TEST(Tabset, FortyEightFormsMakeTwoColumnBlocksAndNoRowBeyondTheLast) {
  RunResult run =
      run_tabset_on({{"book2", numbered_book2(47)}}, "book2\nout.tex\nMon 12.03.1998\n1\n");
  EXPECT_EQ(run.screen, whole_dialogue("book2", 47));
  std::string document = run.files["out.tex"];
  std::vector<std::string> lines = lines_of(document);
  // Stops the test here on a short document, before lines[0] and lines[1] are read.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], kHeadline);
  EXPECT_EQ(lines[1], kGeometry);
  EXPECT_EQ(lines.back(), "\\end");
  auto blocks = blocks_of(document);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0][0], "ROWS 0 TO 47 \\hskip.5in COLUMNS 0 TO 24\\par");
  EXPECT_EQ(blocks[1][0], "ROWS 0 TO 47 \\hskip.5in COLUMNS 25 TO 49\\par");
  EXPECT_EQ(blocks[0][11], kFirstHeaderRow);
  EXPECT_EQ(blocks[1][11], kSecondHeaderRow);
  // The rows follow the rule under the widths row, with a spacer after
  // every sixth but the last.
  for (int b = 0; b < 2; ++b) {
    // Where the rows begin: the caption is at 0, the ten alignment lines at 1 to 10, the heading
    // at 11 and the six lines of widths and rule at 12 to 17. The same count gives the 11 used for
    // the headings.
    size_t at = 18;
    for (int row = 0; row <= 47; ++row) {
      ASSERT_LT(at, blocks[b].size());
      EXPECT_EQ(blocks[b][at++], numbered_row(row, 25 * b, 25 * b + 24, 47));
      if (row % 6 == 5 && row != 47) {
        EXPECT_EQ(blocks[b][at++], "&& \\cr");
      }
    }
    // 48 rows and 7 spacers bring `at` to 18 + 55 = 73, and two closing lines make 75. The exact
    // size shows a spacer too many after row 47.
    ASSERT_EQ(blocks[b].size(), at + 2);
    EXPECT_EQ(blocks[b][at], "}}");
    EXPECT_EQ(blocks[b][at + 1], "\\par\\vfill \\eject");
  }
  // Columns 25 to 47 give 23 numbers; 48 and 49 are past the last form.
  EXPECT_EQ(blocks[1][18],
            "0&&25&26&27&28&29&30&31&32&33&34&35&36&37&38&39&40&41&42&43&44&45&46&47&-&-\\cr");
}

// One form more than fills a row block: form 48 opens a second one, in which it is the one row
// with numbers.
TEST(Tabset, FortyNineFormsMakeFourPagesRowBlockByRowBlock) {
  RunResult run =
      run_tabset_on({{"book2", numbered_book2(48)}}, "book2\nout.tex\nMon 12.03.1998\n1\n");
  EXPECT_EQ(run.screen, whole_dialogue("book2", 48));
  auto blocks = blocks_of(run.files["out.tex"]);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0][0], "ROWS 0 TO 47 \\hskip.5in COLUMNS 0 TO 24\\par");
  EXPECT_EQ(blocks[1][0], "ROWS 0 TO 47 \\hskip.5in COLUMNS 25 TO 49\\par");
  EXPECT_EQ(blocks[2][0], "ROWS 48 TO 95 \\hskip.5in COLUMNS 0 TO 24\\par");
  EXPECT_EQ(blocks[3][0], "ROWS 48 TO 95 \\hskip.5in COLUMNS 25 TO 49\\par");
  for (int b = 0; b < 4; ++b) {
    // Column blocks change fastest: b = 0 to 3 gives the corners (0, 0), (0, 25), (48, 0) and (48,
    // 25), as row and column.
    int firstrow = 48 * (b / 2);
    int firstcol = 25 * (b % 2);
    EXPECT_EQ(blocks[b][11], b % 2 == 0 ? kFirstHeaderRow : kSecondHeaderRow);
    size_t at = 18;
    for (int row = firstrow; row <= firstrow + 47; ++row) {
      ASSERT_LT(at, blocks[b].size());
      EXPECT_EQ(blocks[b][at++], numbered_row(row, firstcol, firstcol + 24, 48));
      if ((row - firstrow) % 6 == 5 && row != firstrow + 47) {
        EXPECT_EQ(blocks[b][at++], "&& \\cr");
      }
    }
    EXPECT_EQ(blocks[b][at], "}}");
  }
  EXPECT_EQ(blocks[2][18],
            "48&&480&481&482&483&484&485&486&487&488&489&490&491&492&493&494&495&496&497&498&499&"
            "500&501&502&503&504\\cr");
  EXPECT_EQ(blocks[2][19], "49&" + repeat("&-", 25) + "\\cr");
  // 10 * 48 + 25 = 505 up to 528 in column 48, then a dash for column 49.
  EXPECT_EQ(blocks[3][18],
            "48&&505&506&507&508&509&510&511&512&513&514&515&516&517&518&519&520&521&522&523&524&"
            "525&526&527&528&-\\cr");
  // Row 95 is the 48th of its block and has 7 spacers before it: 18 + 47 + 7 = 72, the same as 18
  // + 48 + 6.
  EXPECT_EQ(blocks[3][18 + 48 + 6], "95&" + repeat("&-", 25) + "\\cr");
}

// The headline takes the date and the table number as typed; the rest of
// the document is the same whatever they are.
TEST(Tabset, HeadlineHoldsTheDateAndTableNumberAsTyped) {
  struct Case {
    std::string answers;
    // How often the table number is asked for, the accepted answer included.
    int questions;
    std::string headline;
  };
  // An empty date is taken, and the CR of a typed CR LF is dropped. For the number, blanks before
  // it and words after it do not matter. "one", 32768 and -32769 do not fit int16_t and are asked
  // for again; the -1 after -32769 goes with its line and is not taken as the next answer.
  const Case cases[] = {
      {"Mon 12.03.1998\n3\n", 1,
       "\\headline={\\centerline{\\rm TABLE 3 \\hskip.5in Mon 12.03.1998}}"},
      {"\n1\n", 1, "\\headline={\\centerline{\\rm TABLE 1 \\hskip.5in }}"},
      {"Thursday, 12 March 1998\r\n2\r\n", 1,
       "\\headline={\\centerline{\\rm TABLE 2 \\hskip.5in Thursday, 12 March 1998}}"},
      {"d\n  -32768 and more\n", 1, "\\headline={\\centerline{\\rm TABLE -32768 \\hskip.5in d}}"},
      {"d\none\n32768\n-32769 -1\n32767\n", 4,
       "\\headline={\\centerline{\\rm TABLE 32767 \\hskip.5in d}}"},
  };
  Files fixtures = {{"book1", sample_book1(30)}};
  std::string plain =
      run_tabset_on(fixtures, "book1\nout.tex\nMon 12.03.1998\n1\n").files["out.tex"];
  // Starts at the CR LF that ends the headline, so a headline put before it makes a whole
  // document.
  std::string body = plain.substr(plain.find("\r\n"));
  for (const Case& c : cases) {
    RunResult run = run_tabset_on(fixtures, "book1\nout.tex\n" + c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.screen, kAskInput + kAskOutput + reading("book1", 30) + kAskDate +
                              repeat(kAskTable, c.questions))
        << c.answers;
    EXPECT_EQ(run.files, with(fixtures, {{"out.tex", c.headline + body}})) << c.answers;
  }
}

TEST(Tabset, OnlyALowerCaseNAsksForTheOutputNameAgain) {
  const Files fixtures = {{"book1", sample_book1(5)}, {"out.tex", "old"}};
  const std::string fresh =
      run_tabset_on({{"book1", sample_book1(5)}}, "book1\nout.tex\nd\n1\n").files["out.tex"];
  const std::string rest = reading("book1", 5) + kAskDate + kAskTable;
  // An empty line and a capital N count as consent, and the old file is replaced.
  for (std::string yes : {"N", "", "y", "Y", "yes"}) {
    RunResult run = run_tabset_on(fixtures, "book1\nout.tex\n" + yes + "\nd\n1\n");
    EXPECT_EQ(run.screen, kAskInput + kAskOutput + overwrite_question("out.tex") + rest) << yes;
    EXPECT_EQ(run.files, with(fixtures, {{"out.tex", fresh}})) << yes;
  }
  // "no" declines as "n" does, so the first letter decides. After a refusal the name is asked for
  // again, and the same name brings the same question.
  RunResult declined = run_tabset_on(fixtures, "book1\nout.tex\nn\nout.tex\nno\nnew.tex\nd\n1\n");
  EXPECT_EQ(declined.screen, kAskInput + kAskOutput + overwrite_question("out.tex") + kAskOutput +
                                 overwrite_question("out.tex") + kAskOutput + rest);
  EXPECT_EQ(declined.files, with(fixtures, {{"new.tex", fresh}}));
}

TEST(Tabset, TheOutputMustNotBeTheInputFile) {
  const Files fixtures = {{"book1", sample_book1(5)}};
  // The last spelling is recognised although the folder has no "sub".
  RunResult run = run_tabset_on(fixtures, "book1\nbook1\n./book1\nsub/../book1\nout.tex\nd\n1\n");
  const std::string refused =
      kAskOutput + "\nbook1 is the input file; the TeX file needs another name.\n";
  const std::string refused_dot =
      kAskOutput + "\n./book1 is the input file; the TeX file needs another name.\n";
  const std::string refused_sub =
      kAskOutput + "\nsub/../book1 is the input file; the TeX file needs another name.\n";
  EXPECT_EQ(run.screen, kAskInput + refused + refused_dot + refused_sub + kAskOutput +
                            reading("book1", 5) + kAskDate + kAskTable);
  ASSERT_EQ(run.files.size(), 2u);
  EXPECT_EQ(run.files["book1"], fixtures.at("book1"));
}

// Nor is any file of the database an output, whatever name leads to it.
TEST(Tabset, TheOutputMustNotBeADataFile) {
  const Files fixtures = {{"book1", sample_book1(5)},
                          {"book2", sample_book1(5)},
                          {"rfb1.tex", "\\+2 1 3\n"},
                          {"models.dat", "\n"}};
  TempFolder folder;
  for (const auto& [name, bytes] : fixtures) folder.write(name, bytes);
  // A harmless name that leads to a data file.
  std::filesystem::create_symlink("rfb1.tex", folder.path() / "notes.tex");
  std::string answers = "book1\n";
  std::string dialogue = kAskInput;
  // models.tex and the two .book1-book2 names are refused though no such files exist here. Answers
  // and expected screen grow together in this loop, one refusal for each name.
  for (std::string name : {"book2", "./rfb1.tex", "models.tex", "models.dat", ".book1-book2.sum",
                           ".book1-book2.commit", "notes.tex"}) {
    answers += name + "\n";
    dialogue += kAskOutput + "\n" + name +
                " is a data file of the database; the TeX file needs another name.\n";
  }
  RunResult run = run_in(&run_tabset, answers + "out.tex\nd\n1\n", folder);
  EXPECT_EQ(run.screen, dialogue + kAskOutput + reading("book1", 5) + kAskDate + kAskTable);
  std::string fresh =
      run_tabset_on({{"book1", sample_book1(5)}}, "book1\nout.tex\nd\n1\n").files["out.tex"];
  // notes.tex shows the bytes of rfb1.tex because it is read through the link; they must be
  // unchanged.
  EXPECT_EQ(run.files,
            with(fixtures, {{"out.tex", fresh}, {"notes.tex", fixtures.at("rfb1.tex")}}));
}

// The TeX file is put in place by a rename, which would replace a FIFO or a
// device node (even /dev/null, for a user allowed to): a name that leads to
// either is refused.
TEST(Tabset, TheOutputMustBeARegularFile) {
  TempFolder folder;
  folder.write("book1", sample_book1(5));
  make_not_regular(folder.path() / "fifo", NotRegular::fifo);
  make_not_regular(folder.path() / "zero", NotRegular::device);
  std::filesystem::create_symlink("fifo", folder.path() / "to-fifo");
  std::string answers = "book1\n";
  std::string dialogue = kAskInput;
  for (std::string name : {"fifo", "zero", "to-fifo", "/dev/null"}) {
    answers += name + "\n";
    dialogue +=
        kAskOutput + "\n" + name + " is not a regular file; the TeX file needs another name.\n";
  }
  RunResult run = run_in(&run_tabset, answers + "out.tex\nd\n1\n", folder);
  EXPECT_EQ(run.screen, dialogue + kAskOutput + reading("book1", 5) + kAskDate + kAskTable);
  std::string fresh =
      run_tabset_on({{"book1", sample_book1(5)}}, "book1\nout.tex\nd\n1\n").files["out.tex"];
  // The FIFO, the device node and the link to the FIFO are not among the files listed, so the next
  // line looks at the FIFO itself.
  EXPECT_EQ(run.files, with({{"book1", sample_book1(5)}}, {{"out.tex", fresh}}));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "fifo"));
}

TEST(Tabset, AnInputThatCannotBeOpenedStartsTheDialogueAgain) {
  const Files fixtures = {{"book1", sample_book1(5)}};
  // The output name is asked for before the input is opened, so the bad name is followed by an
  // answer to that question. The second round has no overwrite question, which shows that the
  // first left no out.tex behind.
  RunResult run = run_tabset_on(fixtures, "no such table file\nout.tex\nbook1\nout.tex\nd\n1\n");
  EXPECT_EQ(run.screen, kAskInput + kAskOutput + "\nCannot open no such table file for reading.\n" +
                            whole_dialogue("book1", 5));
  EXPECT_EQ(run.files.size(), 2u);
  EXPECT_TRUE(run.files.contains("out.tex"));
}

TEST(Tabset, AFileNotOfTheShapeOfATableStartsTheDialogueAgainAndLeavesTheOutputAlone) {
  // The first row of "short" sets the size at 2 forms, so the reading is announced before the
  // second row turns out to lack its end. out.tex keeps "old" although overwriting it was agreed
  // to.
  const Files fixtures = {
      {"book1", sample_book1(5)}, {"short", "1 1 -1\r\n1 1"}, {"out.tex", "old"}};
  RunResult run = run_tabset_on(fixtures, "short\nout.tex\ny\nbook1\nnew.tex\nd\n1\n");
  EXPECT_EQ(run.screen,
            kAskInput + kAskOutput + overwrite_question("out.tex") + reading("short", 1) +
                "\nshort is not a table file: it ends before its 2 rows are complete.\n" +
                whole_dialogue("book1", 5));
  std::string fresh =
      run_tabset_on({{"book1", sample_book1(5)}}, "book1\nnew.tex\nd\n1\n").files["new.tex"];
  EXPECT_EQ(run.files, with(fixtures, {{"new.tex", fresh}}));
}

TEST(Tabset, AnOutputThatCannotBeCreatedAsksForTheNameAgain) {
  const Files fixtures = {{"book1", sample_book1(5)}};
  // The output is created before the table is read, so the failure comes ahead of the reading
  // text. The output name alone is asked for again, not the input.
  RunResult run = run_tabset_on(fixtures, "book1\nno-such-folder/out.tex\nout.tex\nd\n1\n");
  EXPECT_EQ(run.screen, kAskInput + kAskOutput + "\nCannot create no-such-folder/out.tex.\n" +
                            kAskOutput + reading("book1", 5) + kAskDate + kAskTable);
  EXPECT_EQ(run.files.size(), 2u);
  EXPECT_TRUE(run.files.contains("out.tex"));
}

// The end of input at any question ends the run and leaves the folder as it
// was: an earlier output untouched and no temporary file.
TEST(Tabset, TheEndOfInputAtAnyQuestionEndsTheRun) {
  struct Case {
    std::string input;
    std::string screen;
  };
  const std::string to_date =
      kAskInput + kAskOutput + overwrite_question("out.tex") + reading("book1", 5);
  // Each case stops one question later than the one before. In the last, "none" and 99999 are both
  // rejected, the second without a line end, so the table question stands three times and meets
  // the end of input. out.tex must stay "old" even after the "y".
  const Case cases[] = {
      {"", kAskInput},
      {"book1\n", kAskInput + kAskOutput},
      {"book1\nout.tex\n", kAskInput + kAskOutput + overwrite_question("out.tex")},
      {"book1\nout.tex\ny\n", to_date + kAskDate},
      {"book1\nout.tex\ny\nMon\n", to_date + kAskDate + kAskTable},
      {"book1\nout.tex\ny\nMon\nnone\n99999",
       to_date + kAskDate + kAskTable + kAskTable + kAskTable},
  };
  const Files fixtures = {{"book1", sample_book1(5)}, {"out.tex", "old"}};
  for (const Case& c : cases) {
    RunResult run = run_tabset_on(fixtures, c.input);
    EXPECT_EQ(run.status, 1) << c.input;
    EXPECT_EQ(run.screen, c.screen) << c.input;
    EXPECT_EQ(run.files, fixtures) << c.input;
  }
}

// A replacement of book1 and book2 cut off after book2 was renamed: its
// synced record names both temporary files, and book1's is still there.
// tabset finishes it before it reads, and reads the new book1.
TEST(Tabset, FinishesAnInterruptedReplacementBeforeItReads) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes; taken as a plain C string the record would end at the first.
  // Each temporary name is followed by the name it is to replace.
  const std::string record =
      "book1 and book2 replacement\n.book1.new\0book1\0.book2.new\0book2\0end\n"s;
  // book1 is still the table ending at form 3, so a screen that says 5 shows that the rename was
  // done first. Afterwards neither the temporary file nor the record may remain.
  const Files fixtures = {{"book1", sample_book1(3)},
                          {".book1.new", sample_book1(5)},
                          {"book2", sample_book1(5)},
                          {".book1-book2.commit", record}};
  RunResult run = run_tabset_on(fixtures, "book1\nout.tex\nd\n1\n");
  EXPECT_EQ(run.screen, whole_dialogue("book1", 5));
  std::string fresh =
      run_tabset_on({{"book1", sample_book1(5)}}, "book1\nout.tex\nd\n1\n").files["out.tex"];
  EXPECT_EQ(run.files,
            (Files{{"book1", sample_book1(5)}, {"book2", sample_book1(5)}, {"out.tex", fresh}}));
}

// A pair that its stamp does not confirm: typesetting book1 or book2 says
// so once, then goes on as usual; another table file of the folder is no
// file of the pair.
TEST(Tabset, SaysOnceThatThePairIsNotTabfillsAndGoesOn) {
  // book2 is exchanged for a smaller table after the pair was made. "copy" has the same bytes as
  // book1, so the silence about it comes from its name and not from its content.
  const Files fixtures = with(table_pair(sample_book1(5), sample_book1(5)),
                              {{"book2", sample_book1(3)}, {"copy", sample_book1(5)}});
  const std::string fresh =
      run_tabset_on({{"book1", sample_book1(5)}}, "book1\nout.tex\nd\n1\n").files["out.tex"];
  RunResult book1 = run_tabset_on(fixtures, "book1\nout.tex\nd\n1\n");
  // The notice names book2 as the one that differs, although book1 is being typeset.
  EXPECT_EQ(book1.screen, kAskInput + kAskOutput +
                              "\nbook1 and book2 are not the pair that tabfill wrote last (book2 "
                              "differs); run tabfill to rebuild them\n" +
                              reading("book1", 5) + kAskDate + kAskTable);
  EXPECT_EQ(book1.files, with(fixtures, {{"out.tex", fresh}}));
  RunResult copy = run_tabset_on(fixtures, "copy\nout.tex\nd\n1\n");
  EXPECT_EQ(copy.screen, whole_dialogue("copy", 5));
  EXPECT_EQ(copy.files, with(fixtures, {{"out.tex", fresh}}));
}

// Interrupted at a question after the output was named, tabset removes its
// temporary file and ends by the signal; the earlier output stays.
TEST(Tabset, AnInterruptAtAQuestionLeavesNoTemporaryFile) {
  const Files fixtures = {{"book1", sample_book1(5)}, {"out.tex", "old"}};
  for (int signal_number : {SIGINT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal_number));
    TempFolder folder;
    for (const auto& [name, bytes] : fixtures) folder.write(name, bytes);
    ChildRun child([&](std::ostream& out) { return run_tabset(std::cin, out, folder.path()); });
    child.send("book1\nout.tex\ny\n");
    // By the date question the temporary file exists; a signal sent sooner could arrive before
    // there was anything to remove.
    ASSERT_TRUE(child.wait_for(kAskDate));
    EXPECT_TRUE(folder.files().contains(".out.tex.new"));
    child.signal(signal_number);
    ChildRun::End end = child.wait();
    // The run must die of the signal itself, not exit with a status, so that its parent can tell
    // it was interrupted.
    EXPECT_EQ(end.signal, signal_number);
    EXPECT_EQ(end.output, kAskInput + kAskOutput + overwrite_question("out.tex") +
                              reading("book1", 5) + kAskDate);
    EXPECT_EQ(folder.files(), fixtures);
  }
}

// Files may grow only so far, and writing past that fails instead of
// raising a signal, while the limit is in force.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, since by default SIGXFSZ ends the process.
  // Only the soft limit changes, so it can be raised again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undone in reverse: the signal stays ignored until the old limit is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// The six pages of a 61-form table are longer than 10000 bytes, so the writing breaks off partway.
// The fixtures are written before the limit is set, and the inner scope lifts it before results
// are compared, as it holds for the whole test process.
TEST(Tabset, AWriteErrorIsReportedAndTheOldFileKept) {
  const Files fixtures = {{"book1", sample_book1(60)}, {"out.tex", "old"}};
  TempFolder folder;
  for (const auto& [name, bytes] : fixtures) folder.write(name, bytes);
  RunResult run;
  {
    FileSizeLimit limit(10000);
    run = run_in(&run_tabset, "book1\nout.tex\ny\nd\n1\n", folder);
  }
  EXPECT_EQ(run.status, 1);
  // The error follows the last question because the document is composed after the table number is
  // known.
  EXPECT_EQ(run.screen, kAskInput + kAskOutput + overwrite_question("out.tex") +
                            reading("book1", 60) + kAskDate + kAskTable +
                            "\nError writing out.tex: the TeX file was not written.\n");
  EXPECT_EQ(run.files, fixtures);
}

}  // namespace
