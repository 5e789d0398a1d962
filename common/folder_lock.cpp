/*
 * Locks the folder through its own descriptor: first without waiting, then, when another holder is
 * in the way, with a blocking call after the callback. The returned FolderLock owns that
 * descriptor.
 */
#include "common/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

int lock_operation(FolderLock::Mode mode) {
  return mode == FolderLock::Mode::shared ? LOCK_SH : LOCK_EX;
}

int open_folder(const std::filesystem::path& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

FolderLock FolderLock::take(const std::filesystem::path& folder, Mode mode,
                            const std::function<void()>& on_wait) {
  int fd = open_folder(folder);
  if (fd < 0) return FolderLock();
  int operation = lock_operation(mode);
  if (flock(fd, operation | LOCK_NB) == 0) return FolderLock(fd);
  if (errno != EWOULDBLOCK) {
    // A file system without flock: nothing to wait for there; the folder
    // stays open for its syncs.
    return FolderLock(fd);
  }
  if (on_wait) on_wait();
  // A signal may interrupt the wait, which then starts again; another error ends it with the
  // folder open but unlocked.
  while (flock(fd, operation) != 0 && errno == EINTR) {
  }
  return FolderLock(fd);
}

bool sync_folder(int fd) {
  if (fd < 0) return false;
  return fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

bool sync_folder(const std::filesystem::path& folder) {
  // parent_path() of a bare file name is empty, which means the current folder.
  OwnedFd fd(open_folder(folder.empty() ? "." : folder));
  return sync_folder(fd.get());
}
