/*
 * Asks the file system first, and compares resolved paths only when a file is absent or the query
 * fails.
 */
#include "common/same_file.h"

#include <system_error>

namespace {

std::filesystem::path resolved(const std::filesystem::path& p) {
  std::error_code ec;
  // weakly_canonical also takes a path whose last parts do not exist.
  std::filesystem::path full = std::filesystem::weakly_canonical(p, ec);
  if (ec) return p.lexically_normal();
  return full;
}

}  // namespace

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    bool same = std::filesystem::equivalent(a, b, ec);
    if (!ec) return same;
  }
  return resolved(a) == resolved(b);
}
