#include "tabfill/tabfill_command.h"

#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "tabfill/mode_table.h"

namespace {

// A mode of the table with its flag on the command line and its run.
struct BoundMode {
  const TabfillMode* row;
  CLI::Option* flag;  // nullptr for the dialogue
  ModeRun run;
};

// One piece per mode chosen by a flag, between `separator`s: "--check or
// --diff" from the flags.
template <typename Piece>
std::string joined(std::span<const TabfillMode> modes, const char* separator, Piece piece) {
  std::string text;
  for (const TabfillMode& mode : modes) {
    if (mode.flag == nullptr) continue;
    if (!text.empty()) text += separator;
    text += piece(mode);
  }
  return text;
}

// Adds every mode's flag, the FILE arguments they share, then every mode's
// own options: the usage lists the flags first. The flags exclude each other.
std::vector<BoundMode> describe(CLI::App& app, std::vector<std::string>& files) {
  std::vector<BoundMode> modes;
  for (const TabfillMode& row : tabfill_modes()) {
    CLI::Option* flag = row.flag == nullptr ? nullptr : app.add_flag(row.flag, row.description);
    for (const BoundMode& earlier : modes) {
      if (flag != nullptr && earlier.flag != nullptr) earlier.flag->excludes(flag);
    }
    modes.push_back({&row, flag, {}});
  }
  std::string files_usage;
  for (const TabfillMode& mode : tabfill_modes()) {
    if (mode.flag == nullptr || mode.files == nullptr) continue;
    if (!files_usage.empty()) files_usage += "; ";
    files_usage += std::string(mode.files) + " for " + mode.flag;
  }
  app.add_option("files", files, files_usage)->type_name("FILE");
  for (BoundMode& mode : modes) mode.run = mode.row->add_options(app, mode.flag);
  return modes;
}

// The mode that the arguments chose: the one whose flag was given, or the
// dialogue when there were no arguments.
const BoundMode* chosen_mode(const std::vector<BoundMode>& modes, bool no_arguments) {
  for (const BoundMode& mode : modes) {
    if (mode.flag == nullptr ? no_arguments : mode.flag->count() > 0) return &mode;
  }
  return nullptr;
}

}  // namespace

int run_tabfill_command(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                        std::ostream& err, const std::filesystem::path& folder) {
  CLI::App app(
      "Builds book1 and book2 from rfb1.tex (run without arguments), or checks and compares "
      "reference files, or serves an editor as a language server.",
      "tabfill");
  std::vector<std::string> files;
  std::vector<BoundMode> modes = describe(app, files);
  app.callback([&] {
    const BoundMode* mode = chosen_mode(modes, false);
    if (mode == nullptr) {
      std::string flags =
          joined(tabfill_modes(), " or ", [](const TabfillMode& row) { return row.flag; });
      throw CLI::ValidationError(flags + " is required");
    }
    if (const char* refusal = mode->row->refuse_files(files.size()))
      throw CLI::ValidationError(refusal);
  });
  ModeContext context{in, out, err, folder, files};
  // The dialogue tells of memory that runs out in its own words.
  if (args.empty()) return chosen_mode(modes, true)->run.run(context);
  if (std::optional<int> status = parse_arguments(app, args, out, err)) return *status;
  const BoundMode* mode = chosen_mode(modes, false);
  try {
    return mode->run.run(context);
  } catch (const std::bad_alloc&) {
    // A text that takes no memory of its own.
    err << "tabfill: error: out of memory\n";
    return mode->run.out_of_memory_status();
  }
}
