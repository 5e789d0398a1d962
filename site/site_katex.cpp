/*
 * Lists the KaTeX files to copy into the site: the script and style sheet first, then the fonts.
 */
#include "site/site_katex.h"

#include <algorithm>
#include <system_error>

#include "common/regular_file.h"

namespace fs = std::filesystem;

std::vector<KatexFile> katex_files(const fs::path& folder) {
  std::vector<KatexFile> files;
  for (const char* name : {"katex.min.js", "katex.min.css"}) {
    fs::path source = folder / name;
    if (regular_file_status(source) != OpenStatus::opened) return {};
    files.push_back({std::string("katex/") + name, source});
  }
  std::error_code error;
  std::vector<KatexFile> fonts;
  // A fonts folder that is missing or cannot be read ends the loop through `error`; the script and
  // style sheet are still returned.
  for (fs::directory_iterator it(folder / "fonts", error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& source = it->path();
    if (source.extension() != ".woff2" || regular_file_status(source) != OpenStatus::opened)
      continue;
    fonts.push_back({"katex/fonts/" + source.filename().string(), source});
  }
  // A directory is read in no set order; sorting makes the list the same for the same files.
  std::sort(fonts.begin(), fonts.end(),
            [](const KatexFile& a, const KatexFile& b) { return a.path < b.path; });
  files.insert(files.end(), fonts.begin(), fonts.end());
  return files;
}
