/*
 * Keeps a record of which files in a site folder belong to the site, and uses it to refuse a
 * folder that holds others. check_site_folder reads the manifest, keeps the lines that
 * parse_manifest accepts, and walks the folder for the first file not among them. A manifest that
 * cannot be read counts as an empty one, so the site's own files are then unlisted too.
 */
#include "site/site_manifest.h"

#include <algorithm>
#include <system_error>

#include "common/file_io.h"

namespace fs = std::filesystem;

namespace {

bool is_plain_relative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '#') return false;
  // The bound is <= so that a trailing slash is seen: in "form/" the last part starts at 5, the
  // path's size, and is empty, so the path is refused.
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t slash = std::min(path.find('/', start), path.size());
    std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) {
      return false;
    }
    start = slash + 1;
  }
  return path != kManifestName;
}

// The first file under `dir` that the manifest does not list, as a path
// relative to `dir`; empty when there is none.
std::string first_unlisted(const fs::path& dir, const std::vector<std::string>& listed,
                           std::error_code& error) {
  for (auto it = fs::recursive_directory_iterator(dir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // A link to a folder is not entered but counts as a file: it has to be listed like one.
    if (it->is_directory(error) && !it->is_symlink(error)) continue;
    std::string relative = it->path().lexically_relative(dir).generic_string();
    if (relative == kManifestName || relative.ends_with(kPendingSuffix)) continue;
    if (std::find(listed.begin(), listed.end(), relative) == listed.end()) return relative;
  }
  return {};
}

}  // namespace

std::string manifest_text(const std::vector<std::string>& files) {
  std::string text =
      "# Written by kestan site: the files of this site. A later run rewrites\n"
      "# these and removes those it no longer needs; it touches no other file.\n";
  for (const std::string& file : files) text += file + "\n";
  return text;
}

std::vector<std::string> parse_manifest(std::string_view text) {
  std::vector<std::string> files;
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack its line end; find then gives npos, and the end of the text is taken.
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_plain_relative(line)) files.emplace_back(line);
    start = end + 1;
  }
  return files;
}

SiteFolder check_site_folder(const fs::path& dir, const fs::path& data_folder, bool force) {
  SiteFolder folder;
  std::error_code error;
  fs::file_status status = fs::status(dir, error);
  if (!fs::exists(status)) return folder;
  if (!fs::is_directory(status)) {
    folder.error = dir.string() + " is not a folder";
    return folder;
  }
  // The folders themselves are compared, not their paths, so a link to the data folder is caught
  // too.
  if (fs::equivalent(dir, data_folder, error)) {
    folder.error = dir.string() + " is the data folder; the site needs a folder of its own";
    return folder;
  }
  if (std::optional<std::string> manifest = read_file(dir / kManifestName)) {
    folder.listed = parse_manifest(*manifest);
  }
  std::string unlisted = first_unlisted(dir, folder.listed, error);
  // `force` lifts only the refusal over unlisted files; a folder that cannot be walked is refused
  // even so.
  if (error) {
    folder.error = "cannot read the folder " + dir.string() + ": " + error.message();
  } else if (!unlisted.empty() && !force) {
    folder.error = dir.string() + " holds files that kestan site did not write (" + unlisted +
                   "); give --force to write the site beside them";
  }
  return folder;
}
