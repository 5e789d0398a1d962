#ifndef KESTAN_KESTAN_H_
#define KESTAN_KESTAN_H_

#include <filesystem>
#include <istream>
#include <ostream>

// One run of kestan: reads answers from `in`, writes the screen to `screen`,
// works on the files of `folder`. Returns the exit status.
int run_kestan(std::istream& in, std::ostream& screen, const std::filesystem::path& folder);

#endif
