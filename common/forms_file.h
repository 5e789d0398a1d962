#ifndef COMMON_FORMS_FILE_H_
#define COMMON_FORMS_FILE_H_

#include <string>
#include <string_view>
#include <vector>

// forms.tex, the file of the forms' names and statements, kept by hand
// beside rfb1.tex: plain TeX, read as UTF-8.
//
// An entry begins with a line that starts with the control word \form,
// written "\form{N}{NAME}": N the form's number, NAME a short name in TeX
// (braces nested inside it, possibly empty). The statement is the text of
// the rest of that line and of the lines after it, up to the next entry or
// the end of the file, less leading and trailing blank lines. "%" begins a
// comment to the end of the line as in TeX ("\%" does not); comments are no
// part of a name or statement, and a line that holds only a comment is
// dropped (in TeX it ends no paragraph). Lines before the first entry are
// the preamble.

// The name of the file in the data folder.
constexpr const char* kFormsFile = "forms.tex";

// What an entry line or statement holds that is not as described.
enum class FormsFault {
  none,
  no_number,        // "\form" not followed by "{N}" with digits only
  name_unclosed,    // no "{NAME}" closed on the \form line
  braces_unclosed,  // the statement opens a brace it does not close
  brace_unopened,   // the statement closes a brace it did not open
};

struct FormsEntry {
  int line = 0;        // the editor line of "\form", from 1
  std::string number;  // N as written (valid UTF-8)
  int form = -1;       // its value; -1 when N is no number or has too many digits
  std::string name;
  std::string statement;  // lines joined by "\n"; a CR inside a line read as a blank
  FormsFault fault = FormsFault::none;
  int fault_line = 0;  // where the fault stands
};

struct FormsFile {
  std::vector<FormsEntry> entries;  // in file order, faulty ones included
  // The first line holding bytes that are not UTF-8, read as U+FFFD; 0 for
  // none.
  int first_bad_utf8_line = 0;
};

// Reads the text of forms.tex. Any bytes give a result, in one pass over
// the text.
FormsFile read_forms_file(std::string_view text);

// The text of a line with its comment (from an unescaped "%") removed.
std::string_view without_comment(std::string_view line);

#endif  // COMMON_FORMS_FILE_H_
