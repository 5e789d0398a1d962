#ifndef KESTAN_TESTING_COMMAND_FIXTURE_H_
#define KESTAN_TESTING_COMMAND_FIXTURE_H_

// Runs of kestan's command-line mode on small databases that tabfill builds
// from a reference file, as a user's folder would hold them.

#include <string>
#include <string_view>
#include <vector>

#include "common/testing/transcript.h"

// The folder tabfill leaves after building `rfb1` (LF line ends in the text
// become CR LF): rfb1.tex, book1, book2, and `more` (a model file, say).
Files database_from(std::string_view rfb1, const Files& more = {});

// The sample database of sample/: its rfb1.tex, models.tex and forms.tex,
// built.
Files sample_database();

// A database of odd TeX (kOddReference and kOddForms), built.
Files odd_database();

struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
  Files files;  // the folder after the run
};

// Runs `kestan ARGS` in a fresh folder holding `files`.
CommandRun run_command(const Files& files, const std::vector<std::string>& args);

// A small reference file over the forms 0 to 6: implications 2 -> 3 -> 4
// (the first with a continuation line), "3" at 5,4, "5" at 6,2, "7" at 4,6.
extern const std::string_view kSmallReference;

// A model file for that database: M1 with form 5 true and form 4 false, N2
// with forms 2 and 6 false.
extern const std::string_view kSmallModels;

// A reference file and a forms file of odd TeX over the forms 0 to 5:
// nested braces, "%" and "\%", accents, a statement over lines, CR LF, an
// empty name, a key with a comma and a slash, keys that differ in case.
extern const std::string_view kOddReference;
extern const std::string_view kOddForms;

#endif  // KESTAN_TESTING_COMMAND_FIXTURE_H_
