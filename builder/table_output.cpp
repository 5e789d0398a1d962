#include "builder/table_output.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "common/table_file.h"

namespace fs = std::filesystem;

namespace {

bool write_whole(PendingFile& file, const std::string& text) {
  bool written = file.open() && file.write(text);
  return file.close() && written;
}

// A second name for the earlier book1 while book2 is being replaced, so that
// book1 can be put back; none is needed when there was no book1.
class Backup {
 public:
  ~Backup() {
    std::error_code ec;
    if (!path_.empty()) fs::remove(path_, ec);
  }

  // False when book1 exists but cannot be given a second name.
  bool make(const fs::path& file) {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) return false;
    std::string pattern =
        (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    ::close(fd);
    fs::path reserved = name.data();
    fs::remove(reserved, ec);
    fs::create_hard_link(file, reserved, ec);
    if (ec) return false;
    path_ = reserved;
    return true;
  }

  // Puts `file` back as it was when the backup was made.
  bool restore(const fs::path& file) {
    std::error_code ec;
    if (path_.empty()) return fs::remove(file, ec);
    fs::rename(path_, file, ec);
    if (ec) return false;
    path_.clear();
    return true;
  }

  // Keeps the backup file, for when it cannot be put back.
  fs::path keep() { return std::exchange(path_, fs::path()); }

 private:
  fs::path path_;
};

PairOutcome failed(PairOutcome::Status status, std::string file) {
  return PairOutcome{status, std::move(file), {}};
}

}  // namespace

PairOutcome write_table_pair(const fs::path& folder, const CodeTable& im, const NumberTable& r1) {
  using Status = PairOutcome::Status;
  PendingFile book1(folder / "book1");
  PendingFile book2(folder / "book2");
  if (!write_whole(book1, format_code_table(im))) return failed(Status::not_written, "book1");
  if (!write_whole(book2, format_number_table(r1))) return failed(Status::not_written, "book2");
  Backup backup;
  if (!backup.make(book1.target()) || !book1.commit()) return failed(Status::not_replaced, "book1");
  if (book2.commit()) return {};
  if (backup.restore(book1.target())) return failed(Status::not_replaced, "book2");
  PairOutcome torn = failed(Status::torn, "book2");
  torn.kept = backup.keep();
  return torn;
}
