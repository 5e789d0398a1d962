#include "query/copy_file_dialogue.h"

#include <filesystem>
#include <system_error>

#include "common/data_files.h"
#include "common/file_io.h"
#include "common/printf.h"

namespace {

// Whether an existing file may be overwritten: only an answer beginning with
// a lower-case "n" declines.
bool may_overwrite(Session& s, const std::string& name) {
  // A folder (an empty name names the data folder itself) is no file to
  // overwrite; opening it for writing fails below.
  std::filesystem::path path = s.folder / name;
  std::error_code ec;
  if (!file_exists(path) || std::filesystem::is_directory(path, ec)) return true;
  show(s, strprintf("\n\n%s%s\n%s\n", name.c_str(), " already exists.", "  Overwrite? (y/n)"));
  std::string yes = read_line(s);
  return yes.empty() || yes[0] != 'n';
}

// The name of the copy file, asked until it is not a data file of the
// database, which a copy would overwrite.
std::string ask_name(Session& s) {
  for (;;) {
    show(s, strprintf("\n%s\n", "Type name of output file"));
    std::string name = read_line(s);
    if (!is_data_file(s.folder, s.folder / name)) return name;
    show(s, strprintf("\n%s is a data file of the database; the copy needs another name.\n",
                      name.c_str()));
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
