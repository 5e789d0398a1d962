#ifndef TABSET_TABSET_COMMAND_H_
#define TABSET_TABSET_COMMAND_H_

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// tabset with arguments: `tabset TABLE -o OUT [--date TEXT] [--table N]`
// writes the TeX document of TABLE into OUT (standard output for "-") with
// no question, as the dialogue does for the same answers; --help and
// --version answer and end. Names are taken from `folder`. Returns the exit
// status: 0 written, 1 when the table cannot be read or the document not
// written, 2 for wrong arguments, an output name refused among them.
int run_tabset_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& folder);

// The date the document carries when none is given: today, as "25 Dec 2026".
std::string today_as_text();

#endif  // TABSET_TABSET_COMMAND_H_
