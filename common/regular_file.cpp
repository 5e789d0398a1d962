#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

OpenStatus RegularFile::open(const std::filesystem::path& path) {
  close();
  // Without O_NONBLOCK opening a FIFO waits for a writer.
  OwnedFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return OpenStatus::missing;
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return OpenStatus::not_regular;
  fd_ = std::move(fd);
  return OpenStatus::opened;
}

FileText read_regular_file(const std::filesystem::path& path) {
  RegularFile file;
  FileText text;
  text.status = file.open(path);
  if (text.status != OpenStatus::opened) return text;
  struct stat info;
  size_t expected = fstat(file.fd(), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
  // One read into a buffer of the file's size as a rule; a file that grows
  // meanwhile is read on in pieces, one that shrinks ends where it ends.
  text.bytes.resize(expected + 1);
  size_t used = 0;
  for (;;) {
    if (used == text.bytes.size()) text.bytes.resize(used * 2);
    ssize_t n = ::read(file.fd(), text.bytes.data() + used, text.bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    used += static_cast<size_t>(n);
  }
  text.bytes.resize(used);
  return text;
}

OpenStatus regular_file_status(const std::filesystem::path& path) {
  RegularFile file;
  return file.open(path);
}

bool is_special_file(const std::filesystem::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}
