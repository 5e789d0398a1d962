#ifndef COMMON_FOLDER_LOCK_H_
#define COMMON_FOLDER_LOCK_H_

#include <filesystem>
#include <functional>

#include "common/owned_fd.h"

// A lock on a data folder itself (flock on the folder, opened read-only), so
// that it needs no lock file and no write permission: the writer of book1
// and book2 holds it exclusively while it replaces them, the readers hold it
// shared while they read them. Released when the object goes (or with
// release()); a process that ends releases it too.
class FolderLock {
 public:
  enum class Mode { shared, exclusive };

  // Holds nothing.
  FolderLock() = default;

  // Waits until the folder can be locked in `mode`; when another holder
  // makes it wait, `on_wait` is called once first. Holds nothing when the
  // folder cannot be opened; on a file system without flock it holds the
  // open folder unlocked.
  static FolderLock take(const std::filesystem::path& folder, Mode mode,
                         const std::function<void()>& on_wait = {});

  bool held() const { return fd_.get() >= 0; }
  // The open folder, for syncing its entries.
  int fd() const { return fd_.get(); }
  void release() { fd_.reset(); }

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  OwnedFd fd_;
};

// Makes the entries of an open folder durable. File systems that cannot sync
// a folder count as synced.
bool sync_folder(int fd);
// The same for a folder by name.
bool sync_folder(const std::filesystem::path& folder);

#endif  // COMMON_FOLDER_LOCK_H_
