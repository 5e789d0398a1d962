#ifndef COMMON_FILE_IO_H_
#define COMMON_FILE_IO_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// True when the file can be opened for reading, as the overwrite questions
// test it.
bool file_exists(const std::filesystem::path& path);

// A file written beside its final name and renamed over it only when it is
// complete, so that an earlier file of that name is never emptied or torn by
// a run that does not finish. Destroying an uncommitted PendingFile removes
// the temporary file.
class PendingFile {
 public:
  explicit PendingFile(std::filesystem::path target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Creates the temporary file; false when it cannot be created.
  bool open();
  // Appends bytes; false (and stays false) on a write error.
  bool write(std::string_view bytes);
  // Flushes and closes the temporary file; false on any error so far.
  bool close();
  // Renames the closed temporary file over the target; false on failure.
  bool commit();
  // Removes the temporary file, if any.
  void discard();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool ok_ = true;
};

#endif  // COMMON_FILE_IO_H_
