#include "common/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "common/regular_file.h"

std::optional<std::string> read_file(const std::filesystem::path& path) {
  FileText text = read_regular_file(path);
  if (text.status != OpenStatus::opened) return std::nullopt;
  return std::move(text.bytes);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<std::filesystem::path> resolve_links(const std::filesystem::path& folder,
                                                   const std::filesystem::path& name) {
  // As many links as the system itself follows before it gives up.
  constexpr int kMostLinks = 40;
  std::filesystem::path path = name;
  for (int links = 0; links <= kMostLinks; ++links) {
    std::filesystem::path last = path.filename();
    if (last.empty() || last == "." || last == "..") return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(folder / path, ec))) {
      return path;
    }
    std::filesystem::path link = std::filesystem::read_symlink(folder / path, ec);
    if (ec) return std::nullopt;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return std::nullopt;
}

std::filesystem::path temporary_for(const std::filesystem::path& target) {
  return target.parent_path() / ("." + target.filename().string() + ".new");
}

namespace {

// Opens the fixed temporary file for this run alone, empty. A run that
// writes the same file now holds the temporary file's lock: nothing then.
// One that was cut off left a file without a lock, which is taken over, or
// made anew when it belongs to another user.
int claim_temporary(const std::filesystem::path& temp) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EACCES || attempt > 0) return -1;
      ::unlink(temp.c_str());
      continue;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      return -1;
    }
    // The run that held it may have renamed it into place meanwhile.
    struct stat held, named;
    bool same = fstat(fd, &held) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    if (same && held.st_uid == geteuid() && ftruncate(fd, 0) == 0) return fd;
    if (same) ::unlink(temp.c_str());
    ::close(fd);
  }
  return -1;
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path folder, std::filesystem::path name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

PendingFile::~PendingFile() { discard(); }

bool PendingFile::open() {
  std::optional<std::filesystem::path> target = resolve_links(folder_, name_);
  if (!target) return false;
  struct stat earlier;
  bool replaces = ::stat(in_folder(*target).c_str(), &earlier) == 0;
  if (replaces && !S_ISREG(earlier.st_mode)) return false;
  target_ = *target;
  temp_ = temporary_for(target_);
  std::filesystem::path temp = in_folder(temp_);
  // Registered before the file exists, so that no signal finds it unknown.
  on_interrupt_.emplace(temp);
  fd_ = claim_temporary(temp);
  if (fd_ < 0) {
    on_interrupt_.reset();
    temp_.clear();
    return false;
  }
  fchmod(fd_, replaces ? earlier.st_mode & 0777 : new_file_mode());
  ok_ = true;
  finished_ = false;
  return true;
}

bool PendingFile::write(std::string_view bytes) {
  if (fd_ < 0 || !ok_) return false;
  if (!write_all(fd_, bytes)) ok_ = false;
  return ok_;
}

bool PendingFile::finish() {
  if (fd_ < 0) return false;
  if (ok_ && fsync(fd_) != 0) ok_ = false;
  finished_ = true;
  return ok_;
}

bool PendingFile::commit() {
  if (fd_ < 0 || !finished_ || !ok_) return false;
  if (std::rename(in_folder(temp_).c_str(), in_folder(target_).c_str()) != 0) return false;
  temp_.clear();
  on_interrupt_.reset();
  ::close(fd_);
  fd_ = -1;
  return true;
}

void PendingFile::discard() {
  // Removed while its lock is held, so that no other run takes it over first.
  if (!temp_.empty()) {
    ::unlink(in_folder(temp_).c_str());
    temp_.clear();
  }
  abandon();
}

void PendingFile::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  temp_.clear();
  on_interrupt_.reset();
}
