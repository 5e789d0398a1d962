#ifndef KESTAN_TESTING_KESTAN_FIXTURE_H_
#define KESTAN_TESTING_KESTAN_FIXTURE_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/testing/transcript.h"

// Transcript tests of kestan: the table files of a small database, one run
// on them, and the screen texts that every run shows, written out as the
// screen shows them so that the tests do not share the program's formats.

// book1 and book2 of a table given by its rows of codes ("1 4 0" or "140"),
// and the rows of table 2 (all zero when none are given).
Files table_files(std::initializer_list<std::string_view> codes,
                  std::initializer_list<std::vector<int>> reasons = {});

// The three forms of the example database: row 0 "1 4 0", row 1 "1 1 1",
// row 2 "1 3 1"; table 2 names form 2 beside the "4".
Files example_tables();

// Runs kestan in a fresh folder holding `files`, with `input` typed.
RunResult run_kestan_on(const Files& files, std::string_view input);

// The screen from the start of a run up to and including the copy-file
// question, for a database whose last form is `last`.
std::string startup_screen(int last);

// The copy-file question alone.
extern const std::string_view kCopyQuestion;

// One showing of the main menu.
extern const std::string_view kMenu;

// Item 1: the meanings of the codes.
extern const std::string_view kCodeMeanings;

// Item 2's question.
extern const std::string_view kStatusQuestion;

// A model file of nine lines: two entries, X7 with a models statement over
// two lines and Y2 with an In statement.
constexpr std::string_view kModelExample =
    "Models of the example chapter\n"
    "\\bigskip\\noindent\n"
    "$\\Cal X7$ A model built for this example.\n"
    "$x$ is a set of atoms.\n"
    "$\\Cal X7\\models$ 12, 40 (and hence 41) but forms 1,\n"
    "7 and 19 are false.\n"
    "\\smallskip\\noindent\n"
    "  $\\Cal Y2$ A second example.\n"
    "In $\\Cal Y2$, forms 3 and 25 are false.\n";

// The return-or-exit prompts: A (items 1 and 6) and B (items 2 to 5).
extern const std::string_view kPromptA;
extern const std::string_view kPromptB;

// What the main menu shows for a choice that is not valid ("0", "abc").
std::string menu_refusal(std::string_view answer);

// What a return-or-exit prompt shows for an answer other than 1 or 2.
std::string prompt_refusal(std::string_view answer);

// What items 3, 4 and 5 show for a form number outside 0 to `last`.
std::string form_number_refusal(int last);

#endif  // KESTAN_TESTING_KESTAN_FIXTURE_H_
