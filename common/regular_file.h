#ifndef COMMON_REGULAR_FILE_H_
#define COMMON_REGULAR_FILE_H_

#include <filesystem>
#include <string>

#include "common/owned_fd.h"

// The data files and a typed input file are read only when they are plain
// files: a FIFO would keep the program waiting, a device such as /dev/zero
// never ends, and a folder holds no text. Opening never waits, whatever the
// name stands for.
enum class OpenStatus {
  opened,
  missing,      // cannot be opened for reading
  not_regular,  // a FIFO, a device, a folder, a socket
};

// A file open for reading with its descriptor; closed when destroyed.
class RegularFile {
 public:
  OpenStatus open(const std::filesystem::path& path);
  void close() { fd_.reset(); }
  int fd() const { return fd_.get(); }

 private:
  OwnedFd fd_;
};

// A whole regular file: its bytes when `status` is opened.
struct FileText {
  OpenStatus status = OpenStatus::missing;
  std::string bytes;
};

// Reads a regular file whole; a read error is met as its end.
FileText read_regular_file(const std::filesystem::path& path);

// Whether `path` could be read as a regular file, without keeping it open.
OpenStatus regular_file_status(const std::filesystem::path& path);

// Whether `path` leads, through any links, to something that is neither a
// regular file nor a folder: a FIFO, a device, a socket. An output written
// there would wait for a reader, go to no file, or replace the device.
bool is_special_file(const std::filesystem::path& path);

#endif  // COMMON_REGULAR_FILE_H_
