#ifndef TABFILL_MODE_TABLE_H_
#define TABFILL_MODE_TABLE_H_

// The modes of tabfill, one row each: the dialogue of the run without
// arguments, and the modes that a flag chooses. A mode is a file of its own
// (NAME_mode.cpp) with the function that adds its options and returns its
// run, and the check of how many FILE arguments it takes; its row in
// mode_table.cpp names its flag, the flag's line in the usage and the two
// functions.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/regular_file.h"

// What a chosen mode works with.
struct ModeContext {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const std::filesystem::path& folder;    // where relative file names are taken
  const std::vector<std::string>& files;  // the FILE arguments
};

// A mode whose options are bound, to run once they are parsed.
struct ModeRun {
  std::function<int(const ModeContext&)> run;
  // The exit status when memory runs out, which an option may choose.
  std::function<int()> out_of_memory_status = [] { return kExitDataFailed; };
};

struct TabfillMode {
  const char* flag;         // "--check"; nullptr for the run without arguments
  const char* description;  // the flag's line in the usage
  const char* files;        // the FILE arguments it takes, "OLD [NEW]", for the usage;
                            // nullptr for none
  // Adds the mode's own options, each needing `flag`, and returns its run.
  ModeRun (*add_options)(CLI::App& app, CLI::Option* flag);
  // The refusal when the mode cannot take `count` FILE arguments; nullptr
  // when it can.
  const char* (*refuse_files)(std::size_t count);
};

// The dialogue first, then the flags in the order of the usage.
std::span<const TabfillMode> tabfill_modes();

// The reference file the modes read when no FILE names another.
constexpr const char* kReferenceFile = "rfb1.tex";

// The file `name`, relative to the mode's folder.
FileText read_in(const ModeContext& context, const std::string& name);

#endif  // TABFILL_MODE_TABLE_H_
