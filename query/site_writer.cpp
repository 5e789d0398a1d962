#include "query/site_writer.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "common/file_io.h"

namespace fs = std::filesystem;

namespace {

bool listed(const SiteFolder& folder, const std::string& path) {
  return std::find(folder.listed.begin(), folder.listed.end(), path) != folder.listed.end();
}

// The first folder between `dir` and the file at `path` that is there but
// is not a folder (a link to one would lead out of the site); empty when
// there is none.
fs::path foreign_parent(const fs::path& dir, const std::string& path) {
  std::error_code error;
  fs::path parent = dir;
  fs::path relative = fs::path(path).parent_path();
  for (const fs::path& part : relative) {
    parent /= part;
    fs::file_status status = fs::symlink_status(parent, error);
    if (fs::exists(status) && !fs::is_directory(status)) return parent;
  }
  return {};
}

// No file may go through a folder that is not the site's own, or stand
// where one of ours goes unless the manifest lists it.
bool check_places(const fs::path& dir, const SiteFolder& folder, const std::vector<SiteFile>& files,
                  std::ostream& err) {
  std::error_code error;
  for (const SiteFile& file : files) {
    fs::path target = dir / file.path;
    if (fs::path parent = foreign_parent(dir, file.path); !parent.empty()) {
      err << "kestan: error: " << parent.string() << " is not a folder; move it away to write the site here\n";
      return false;
    }
    if (fs::exists(fs::symlink_status(target, error)) && !listed(folder, file.path)) {
      err << "kestan: error: " << target.string()
          << " was not written by kestan site; move it away to write the site here\n";
      return false;
    }
  }
  return true;
}

bool write_one(const fs::path& target, const std::string& bytes, std::ostream& err) {
  PendingFile file(target);
  if (file.open() && file.write(bytes) && file.close() && file.commit()) return true;
  err << "kestan: error: cannot write " << target.string() << "\n";
  return false;
}

}  // namespace

bool write_site_files(const fs::path& dir, const SiteFolder& folder, const std::vector<SiteFile>& files,
                      std::ostream& err) {
  if (!check_places(dir, folder, files, err)) return false;
  std::error_code error;
  // Listed before any is written, so that a run that stops halfway leaves
  // no file that the next run would take for someone else's.
  std::set<std::string> listed(folder.listed.begin(), folder.listed.end());
  for (const SiteFile& file : files) listed.insert(file.path);
  fs::create_directories(dir, error);
  if (!write_one(dir / kManifestName, manifest_text({listed.begin(), listed.end()}), err)) return false;
  std::set<std::string> written;
  std::string bytes;
  for (const SiteFile& file : files) {
    fs::path target = dir / file.path;
    fs::create_directories(target.parent_path(), error);
    if (error) {
      err << "kestan: error: cannot make the folder " << target.parent_path().string() << ": "
          << error.message() << "\n";
      return false;
    }
    bytes.clear();
    file.append(bytes);
    if (!write_one(target, bytes, err)) return false;
    written.insert(file.path);
  }
  for (const std::string& old : folder.listed) {
    if (written.contains(old)) continue;
    fs::path target = dir / old;
    // Only a file that still stands inside the site's own folders.
    if (foreign_parent(dir, old).empty() && fs::is_regular_file(fs::symlink_status(target, error))) {
      fs::remove(target, error);
    }
  }
  return write_one(dir / kManifestName, manifest_text({written.begin(), written.end()}), err);
}
