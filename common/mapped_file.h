#ifndef COMMON_MAPPED_FILE_H_
#define COMMON_MAPPED_FILE_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The bytes of a whole file, mapped into memory rather than copied: the
// table files are megabytes, read once at start-up, and copying them costs
// more than parsing them. Files that cannot be mapped (empty ones, pipes,
// devices) are read into memory instead.
class MappedFile {
 public:
  // Nothing when the file cannot be opened or read.
  static std::optional<MappedFile> open(const std::filesystem::path& path);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view text() const;

 private:
  MappedFile() = default;
  void release();

  void* map_ = nullptr;
  size_t size_ = 0;
  std::string copy_;  // the bytes when the file is not mapped
};

#endif  // COMMON_MAPPED_FILE_H_
