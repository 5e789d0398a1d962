#ifndef TABSET_TABSET_H_
#define TABSET_TABSET_H_

#include <filesystem>
#include <istream>
#include <ostream>

// One run of tabset: reads answers from `in`, writes the screen to `screen`,
// works on the files of `folder`. Returns the exit status.
int run_tabset(std::istream& in, std::ostream& screen, const std::filesystem::path& folder);

#endif
