#ifndef BUILDER_TABFILL_H_
#define BUILDER_TABFILL_H_

#include <filesystem>
#include <istream>
#include <ostream>

// One run of tabfill: reads answers from `in`, writes the screen to `screen`,
// works on the files of `folder`. Returns the exit status.
int run_tabfill(std::istream& in, std::ostream& screen, const std::filesystem::path& folder);

#endif
