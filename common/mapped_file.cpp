/*
 * Gives the bytes of a file as one view, from a memory mapping where possible and from a string
 * otherwise. A non-null map_ decides which of the two text() returns and whether release() has
 * anything to unmap.
 */
#include "common/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "common/file_io.h"

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  struct stat info;
  // mmap refuses a length of zero, so an empty file takes the reading path.
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  void* map = regular ? mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ,
                             MAP_PRIVATE | MAP_POPULATE, fd, 0)
                      : MAP_FAILED;
  ::close(fd);
  // A mapping outlives the descriptor it was made from.
  MappedFile file;
  if (map != MAP_FAILED) {
    file.map_ = map;
    file.size_ = static_cast<size_t>(info.st_size);
    return file;
  }
  std::optional<std::string> bytes = read_file(path);
  if (!bytes) return std::nullopt;
  file.copy_ = std::move(*bytes);
  return file;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      copy_(std::move(other.copy_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    release();
    map_ = std::exchange(other.map_, nullptr);
    size_ = std::exchange(other.size_, 0);
    copy_ = std::move(other.copy_);
  }
  return *this;
}

MappedFile::~MappedFile() { release(); }

void MappedFile::release() {
  if (map_ != nullptr) munmap(map_, size_);
  map_ = nullptr;
  size_ = 0;
}

std::string_view MappedFile::text() const {
  if (map_ != nullptr) return std::string_view(static_cast<const char*>(map_), size_);
  // This view may point into the object itself when the string is short, so it must not outlive a
  // move.
  return copy_;
}
