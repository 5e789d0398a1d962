#include "site/site_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "common/file_io.h"
#include "common/processors.h"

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
      err << "kestan: error: " << parent.string()
          << " is not a folder; move it away to write the site here\n";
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

// Puts `temporary` in the place of `target`. Over a file that stands there
// the two are exchanged and the old one removed: renaming a new file over
// an old one makes some file systems (ext4) write the new one out there and
// then, a wait per page when a site is written again over itself.
// A leftover old file (should the removal fail) has the name of a file
// being written, which the next run writes over.
bool put_in_place(const fs::path& temporary, const fs::path& target) {
  std::error_code error;
  if (fs::is_regular_file(fs::symlink_status(target, error)) &&
      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temporary.c_str());
    return true;
  }
  return std::rename(temporary.c_str(), target.c_str()) == 0;
}

enum class Linked { yes, cannot, failed };

// Where nothing stands at `target` yet: the bytes written to a file with
// no name, which is linked in at `target` once whole. That is one entry
// made in the folder where a file beside the name and its rename make two,
// each waiting for the folder's lock; a run stopped before the link leaves
// nothing behind. `cannot` where the file system has no such files, /proc
// is not there or the name has been taken meanwhile.
Linked link_whole(const fs::path& target, std::string_view bytes) {
  int fd = ::open(target.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return Linked::cannot;
  if (!write_all(fd, bytes)) {
    ::close(fd);
    return Linked::failed;
  }
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  bool linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
  if (::close(fd) != 0 && linked) {
    ::unlink(target.c_str());
    return Linked::failed;
  }
  return linked ? Linked::yes : Linked::cannot;
}

// The bytes written beside the file's name and put in its place, so that a
// reader of the site while it is written again sees each page old or new,
// never half of one. Nothing is synced: the site can be written again from
// the data folder at any time.
bool write_one(const fs::path& target, std::string_view bytes, std::ostream& err) {
  std::error_code error;
  Linked linked = Linked::cannot;
  if (!fs::exists(fs::symlink_status(target, error))) linked = link_whole(target, bytes);
  if (linked == Linked::yes) return true;
  if (linked == Linked::cannot) {
    fs::path temporary = target;
    temporary += kPendingSuffix;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && write_all(fd, bytes);
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok && put_in_place(temporary, target)) return true;
    if (fd >= 0) ::unlink(temporary.c_str());
  }
  err << "kestan: error: cannot write " << target.string() << "\n";
  return false;
}

// How many files are made and written at once: the pages are made from
// tables only read, and a few writers keep the disk and the processor busy
// together, leaving a processor to the ranking, which runs meanwhile.
unsigned writer_count(std::size_t files) {
  unsigned cores = usable_processors();
  unsigned spare = cores > 1 ? cores - 1 : 1;
  return static_cast<unsigned>(std::min<std::size_t>({4, spare, std::max<std::size_t>(1, files)}));
}

// Every file made and written, the next one taken by whichever writer is
// free; after a failure no writer starts another file, and the first
// failure's message is reported.
bool write_in_parallel(const fs::path& dir, const std::vector<SiteFile>& files, std::ostream& err) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report;
  std::string first_error;
  auto writer = [&] {
    std::string bytes;
    for (std::size_t i = next++; i < files.size() && !failed; i = next++) {
      bytes.clear();
      files[i].append(bytes);
      std::ostringstream message;
      if (write_one(dir / files[i].path, bytes, message)) continue;
      std::lock_guard lock(report);
      if (!failed.exchange(true)) first_error = message.str();
    }
  };
  std::vector<std::jthread> writers;
  for (unsigned w = 1; w < writer_count(files.size()); ++w) writers.emplace_back(writer);
  writer();
  writers.clear();
  err << first_error;
  return !failed;
}

}  // namespace

bool write_site_files(const fs::path& dir, const SiteFolder& folder,
                      const std::vector<SiteFile>& files, std::ostream& err) {
  if (!check_places(dir, folder, files, err)) return false;
  std::error_code error;
  // Listed before any is written, so that a run that stops halfway leaves
  // no file that the next run would take for someone else's.
  std::set<std::string> listed(folder.listed.begin(), folder.listed.end());
  for (const SiteFile& file : files) listed.insert(file.path);
  fs::create_directories(dir, error);
  if (!write_one(dir / kManifestName, manifest_text({listed.begin(), listed.end()}), err))
    return false;
  std::set<fs::path> folders;
  for (const SiteFile& file : files) folders.insert((dir / file.path).parent_path());
  for (const fs::path& parent : folders) {
    fs::create_directories(parent, error);
    if (error) {
      err << "kestan: error: cannot make the folder " << parent.string() << ": " << error.message()
          << "\n";
      return false;
    }
  }
  if (!write_in_parallel(dir, files, err)) return false;
  std::set<std::string> written;
  for (const SiteFile& file : files) written.insert(file.path);
  for (const std::string& old : folder.listed) {
    if (written.contains(old)) continue;
    fs::path target = dir / old;
    // Only a file that still stands inside the site's own folders.
    if (foreign_parent(dir, old).empty() &&
        fs::is_regular_file(fs::symlink_status(target, error))) {
      fs::remove(target, error);
    }
  }
  return write_one(dir / kManifestName, manifest_text({written.begin(), written.end()}), err);
}
