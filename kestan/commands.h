#ifndef KESTAN_COMMANDS_H_
#define KESTAN_COMMANDS_H_

// kestan with arguments: one command answers one question and ends. The
// answer goes to `out`, errors and warnings to `err`; the data files are
// those of `folder`, or of the folder --dir names (relative to `folder`).
// Returns the exit status: 0 answered, 1 the data could not be read, 2 a
// wrong argument.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

int run_kestan_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& folder);

#endif  // KESTAN_COMMANDS_H_
