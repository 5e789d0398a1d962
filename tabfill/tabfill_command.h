#ifndef TABFILL_TABFILL_COMMAND_H_
#define TABFILL_TABFILL_COMMAND_H_

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// tabfill as a command: without arguments the dialogue that builds book1 and
// book2; with --check FILE or --diff OLD NEW the modes that read reference
// files and build nothing. `args` are the arguments after the program name;
// relative file names are taken in `folder`. Returns the exit status.
int run_tabfill_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                        std::ostream& err, const std::filesystem::path& folder);

#endif  // TABFILL_TABFILL_COMMAND_H_
