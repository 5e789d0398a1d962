#include "kestan/copy_file_dialogue.h"

#include <filesystem>

#include "common/data_files.h"
#include "common/printf.h"
#include "common/regular_file.h"

namespace {

// Whether an existing file may be overwritten: only an answer beginning with
// a lower-case "n" declines.
bool may_overwrite(Session& s, const std::string& name) {
  // A folder (an empty name names the data folder itself) is no file to
  // overwrite; opening it for writing fails below.
  if (regular_file_status(s.folder / name) != OpenStatus::opened) return true;
  show(s, strprintf("\n\n%s%s\n%s\n", name.c_str(), " already exists.", "  Overwrite? (y/n)"));
  std::string yes = read_line(s);
  return yes.empty() || yes[0] != 'n';
}

// The name of the copy file, asked until it is neither a data file of the
// database, which a copy would overwrite, nor a FIFO or a device, which
// would keep the program waiting or take the copy nowhere.
std::string ask_name(Session& s) {
  for (;;) {
    show(s, strprintf("\n%s\n", "Type name of output file"));
    std::string name = read_line(s);
    std::filesystem::path path = s.folder / name;
    const char* why = is_data_file(s.folder, path) ? "is a data file of the database"
                      : is_special_file(path)      ? "is not a regular file"
                                                   : nullptr;
    if (why == nullptr) return name;
    show(s, strprintf("\n%s %s; the copy needs another name.\n", name.c_str(), why));
  }
}

}  // namespace

void choose_copy_file(Session& s) {
  for (;;) {
    s.copying = false;
    show(s, strprintf("%s\n%s\n", "would you like for the output to be printed in a ",
                      "file as well as on the screen? (y/n)."));
    std::string yes = read_line(s);
    if (yes.empty() || yes[0] != 'y') return;
    std::string name = ask_name(s);
    if (!may_overwrite(s, name)) continue;
    s.copy.open(s.folder / name, std::ios::binary | std::ios::trunc);
    if (!s.copy.is_open()) {
      show(s, strprintf("\nThe file %s cannot be created.\n", name.c_str()));
      s.copy.clear();
      continue;
    }
    s.copy_name = name;
    s.copying = true;
    return;
  }
}

void close_copy_file(Session& s) {
  if (!s.copying) return;
  s.copy.flush();
  bool written = static_cast<bool>(s.copy);
  s.copy.close();
  s.copying = false;
  if (!written || s.copy.fail()) {
    show(s, strprintf("\nThe copy file %s could not be written in full.\n", s.copy_name.c_str()));
  }
}
