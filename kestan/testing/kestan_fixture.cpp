/*
 * Supplies both ends of a transcript test: the table files a run starts from and the screen text
 * it should leave. Rows of codes become book1 and book2, run_kestan_on passes them with the typed
 * input to run_kestan, and the test compares the result with texts joined from the pieces here.
 * Each piece carries its own line breaks, so they are joined in the order shown with nothing
 * between them.
 */
#include "kestan/testing/kestan_fixture.h"

#include "common/table_file.h"
#include "kestan/kestan.h"

Files table_files(std::initializer_list<std::string_view> codes,
                  std::initializer_list<std::vector<int>> reasons) {
  Files files = {{"book1", book1_text(codes)}};
  // An empty list counts as none given and leads to the zero table below. Rows that are given are
  // not compared in size with the codes here.
  if (reasons.size() != 0) {
    files["book2"] = book2_text(reasons);
    return files;
  }
  CodeTable rows = code_table(codes);
  NumberTable zero_rows;
  // Each zero row takes the length of its code row, so the two tables have the same shape: the
  // codes "1 4 0" give a row of three zeros.
  for (const auto& row : rows) zero_rows.emplace_back(row.size(), int16_t{0});
  files["book2"] = format_number_table(zero_rows);
  return files;
}

Files example_tables() {
  return table_files({"1 4 0", "1 1 1", "1 3 1"}, {{0, 2, 0}, {0, 0, 0}, {0, 0, 0}});
}

// The result holds the exit status, the screen and the folder afterwards, so a test can also check
// that the data files were left unchanged.
RunResult run_kestan_on(const Files& files, std::string_view input) {
  return run_program(&run_kestan, input, files);
}

const std::string_view kCopyQuestion =
    "would you like for the output to be printed in a \n"
    "file as well as on the screen? (y/n).\n";

// Fits only a run whose tables load, since a failed one stops before "Reading complete". The
// argument is the largest form number, not the count: the three example forms need 2.
std::string startup_screen(int last) {
  return "\n\n"
         "              Reading in the data base.\n"
         "              Please wait.\n"
         "\n"
         "Now checking the number of forms.\n"
         "\n"
         "The number of the last form is " +
         std::to_string(last) +
         "\n"
         "\n"
         "Now reading in book1 and book2\n"
         " This will take a while\n"
         "\n"
         "Reading complete\n" +
         std::string(kCopyQuestion);
}

// The copy question ends with one line break and this text opens with two, so two blank lines
// stand between them when they are joined.
const std::string_view kMenu =
    "\n\n"
    "                MAIN MENU\n"
    "\n"
    "1. see the meanings of the implication codes    type 1 <enter>\n"
    "\n"
    "2. see what is known about the implication <form n implies form k>\n"
    "   for any two form numbers n and k    type 2 <enter>\n"
    "\n"
    "3. get information about a single form    type 3 <enter>\n"
    "\n"
    "4. see table 1 restricted to any subset of the forms   type 4 <enter>\n"
    "\n"
    "5. see a submatrix of table 1 consisting of consecutive\n"
    "   rows and columns   type 5 <enter>\n"
    "\n"
    "6. see how an implication or non-implication follows from those\n"
    "   with a reference in part V   type 6 <enter>\n"
    "\n"
    "7. see the models in which a form is true and those in which\n"
    "   it is false   type 7 <enter>\n"
    "\n"
    "8. exit the program   type 8 <enter>\n"
    "\n"
    "\n";

const std::string_view kCodeMeanings =
    "\nIf the entry at row n, column k in table 1 is:\n"
    "\n"
    "0   we know nothing about the implication <form n implies form k>\n"
    "1   form n implies form k and there is a reference in part V\n"
    "2   form n implies form k but there is no reference in part V\n"
    "    (choose option 6 from the main menu to see how the implication\n"
    "    follows from those with references in part V)\n"
    "3   there is a model of ZF in which form n is true and form k\n"
    "    is false and a reference may be found in part V\n"
    "4   there is a model of ZF in which form n is true and form k\n"
    "    is false but no reference in part V (choose option 6 from the\n"
    "    main menu to see how the non-implication follows from those\n"
    "    with references in part V)\n"
    "5   there is a model of ZF$0$ in which form n is true and form k\n"
    "    is false and a reference may be found in part V\n"
    "6   there is a model of ZF$^0$ in which form n is true and form k\n"
    "    is false but no reference in part V (choose option 6 from the\n"
    "    main menu to see how the non-implication follows from those\n"
    "    with references in part 5)\n"
    "7   it is unknown whether or not form n implies form k and we have\n"
    "    found the question asked in the literature; see part V for a\n"
    "    a reference\n";

const std::string_view kStatusQuestion =
    "\n\nTo see the status of the implication  <form n implies form k> type:\nn,k  <enter>.\n";

const std::string_view kPromptA =
    "Return to main menu ---- type 1  <enter>     Exit program ---- type 2  <enter>\n";

// Unlike prompt A, this one opens with a line break, which puts a blank line after item 2's
// closing sentence.
const std::string_view kPromptB =
    "\n"
    "Return to main menu   type 1  <enter>\n"
    "Exit program          type 2  <enter>\n";

// No line break ends this text; prompt_refusal adds one. For "9" the two differ only in that last
// character.
std::string menu_refusal(std::string_view answer) {
  return "\n" + std::string(answer) + " is not a valid response";
}

std::string prompt_refusal(std::string_view answer) { return menu_refusal(answer) + "\n"; }

// The limit named is one above the largest form number: a last of 2 gives "less than 3".
std::string form_number_refusal(int last) {
  return "\nForm numbers must be non-negative integers\nless than " + std::to_string(last + 1);
}
