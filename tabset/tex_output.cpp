/*
 * Decides whether a name may take the TeX file and puts the document there. refused_output and
 * output_exists only look at what stands at the name. write_document streams the text through a
 * PendingFile, and the commit comes only after the writing and the finish have both succeeded.
 */
#include "tabset/tex_output.h"

#include <system_error>

#include "common/data_files.h"
#include "common/folder_lock.h"
#include "common/printf.h"
#include "common/regular_file.h"
#include "common/same_file.h"
#include "tabset/tex_document.h"

namespace fs = std::filesystem;

std::optional<std::string> refused_output(const fs::path& folder, const fs::path& input,
                                          const std::string& name) {
  fs::path target = folder / name;
  if (same_file(input, target)) {
    return strprintf("%s is the input file; the TeX file needs another name.", name.c_str());
  }
  if (is_data_file(folder, target)) {
    return strprintf("%s is a data file of the database; the TeX file needs another name.",
                     name.c_str());
  }
  // The new file would take the place of a FIFO or a device node.
  if (is_special_file(target)) {
    return strprintf("%s is not a regular file; the TeX file needs another name.", name.c_str());
  }
  return std::nullopt;
}

bool output_exists(const fs::path& target) {
  std::error_code ec;
  // symlink_status does not follow a link, so a dangling one counts as existing. is_directory does
  // follow, so a link to a folder gives false, as a folder does.
  return fs::exists(fs::symlink_status(target, ec)) && !fs::is_directory(target, ec);
}

bool write_document(PendingFile& file, const NumberTable& table, int16_t table_number,
                    const std::string& date) {
  bool written = write_tex_document(table, table_number, date,
                                    [&file](std::string_view bytes) { return file.write(bytes); });
  // finish is called even after a failed write; commit is not.
  bool synced = file.finish();
  if (!written || !synced || !file.commit()) return false;
  // The new entry is made to last, as the file's bytes were by the sync.
  sync_folder(file.in_folder(file.target()).parent_path());
  return true;
}
