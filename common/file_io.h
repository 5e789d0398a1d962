#ifndef COMMON_FILE_IO_H_
#define COMMON_FILE_IO_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/signals.h"

// Reads a whole regular file (see read_regular_file); nothing when it cannot
// be opened or is no regular file, such as a FIFO that would keep the
// program waiting.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Writes all of `bytes` to `fd`, going on after partial and interrupted
// writes; false on a write error.
bool write_all(int fd, std::string_view bytes);

// Where `name` of `folder` leads once the symbolic links at its last part
// are followed: relative to `folder` as long as the links are relative, so
// that nothing depends on the folder's full path. Nothing for a loop of
// links or a name that ends in no file name.
std::optional<std::filesystem::path> resolve_links(const std::filesystem::path& folder,
                                                   const std::filesystem::path& name);

// The fixed name of the temporary file that replaces `target`: hidden,
// beside it, so that the rename stays within one file system and a run that
// was cut off leaves at most one such file.
std::filesystem::path temporary_for(const std::filesystem::path& target);

// A file written beside its final name and renamed over it only when it is
// complete and synced, so that an earlier file of that name is never emptied
// or torn by a run that does not finish. A symbolic link at the name is
// followed: the file it leads to is replaced and the link stays. The file
// keeps the permission bits of the file it replaces. The temporary file has
// a fixed name and is locked while it is written, so that two runs writing
// the same file never write into one temporary file: the second cannot open
// it. Until it is committed, the temporary file is removed when the
// PendingFile goes or SIGINT, SIGHUP or SIGTERM ends the program.
class PendingFile {
 public:
  PendingFile(std::filesystem::path folder, std::filesystem::path name);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary file; false when it cannot be created, another
  // run is writing it, or what is at the name is no regular file (a folder,
  // a FIFO, a device), which the rename would replace.
  bool open();
  // Appends bytes; false (and stays false) on a write error.
  bool write(std::string_view bytes);
  // Syncs the temporary file; false on any error so far. It stays open,
  // and locked, until it is committed or removed.
  bool finish();
  // Renames the finished temporary file over the target and closes it;
  // false on failure. The folder's entry is not synced here.
  bool commit();
  // Removes the temporary file, if any.
  void discard();
  // Lets go of the temporary file and leaves it where it is, as a program
  // that was killed does.
  void abandon();

  // Once opened: the file replaced and the temporary file, as paths from
  // the folder (or absolute, through an absolute link).
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temp_; }
  // The folder and a path of it, as a path to open.
  std::filesystem::path in_folder(const std::filesystem::path& path) const {
    return folder_ / path;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path name_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::optional<RemoveOnInterrupt> on_interrupt_;
  int fd_ = -1;
  bool ok_ = true;
  bool finished_ = false;
};

#endif  // COMMON_FILE_IO_H_
