/*
 * Computes the size and XXH3 hash of bytes in memory or of a file, and converts the pair to and
 * from one line of text. Both ways of hashing give the same sum for the same bytes, so sums from
 * either can be compared. parse_sum accepts just the form that sum_text writes, apart from leading
 * zeros in the size.
 */
#include "common/pair/checksum.h"

#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <charconv>
#include <memory>
#include <new>
#include <vector>

#include "common/regular_file.h"

FileSum file_sum(std::string_view bytes) {
  return {bytes.size(), XXH3_64bits(bytes.data(), bytes.size())};
}

std::optional<FileSum> file_sum_at(const std::filesystem::path& path) {
  RegularFile file;
  if (file.open(path) != OpenStatus::opened) return std::nullopt;
  // The deleter frees the state on every way out, including a failed allocation of the buffer.
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                 &XXH3_freeState);
  if (!state) throw std::bad_alloc();
  XXH3_64bits_reset(state.get());
  // Pieces that stay in the processor's cache while they are hashed.
  std::vector<char> piece(size_t{1} << 17);
  uint64_t size = 0;
  for (;;) {
    ssize_t n = ::read(file.fd(), piece.data(), piece.size());
    // A signal may interrupt the read before any byte arrives; the read is then repeated.
    if (n < 0 && errno == EINTR) continue;
    // A read error is met as the end, as the table reader meets it.
    if (n <= 0) break;
    XXH3_64bits_update(state.get(), piece.data(), static_cast<size_t>(n));
    size += static_cast<uint64_t>(n);
  }
  return FileSum{size, XXH3_64bits_digest(state.get())};
}

std::string sum_text(const FileSum& sum) {
  // 64 bits need at most 16 hexadecimal digits, and to_chars writes no ending NUL.
  char hash[17];
  auto end = std::to_chars(hash, hash + 16, sum.hash, 16).ptr;
  std::string digits(hash, end);
  // Size 5 with hash 255 becomes "5 00000000000000ff": 14 zeros, then two digits.
  return std::to_string(sum.size) + " " + std::string(16 - digits.size(), '0') + digits;
}

namespace {

// The whole of `text` as a number in `base`, digits only.
std::optional<uint64_t> whole_number(std::string_view text, int base) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FileSum> parse_sum(std::string_view text) {
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos || text.size() - blank - 1 != 16) return std::nullopt;
  std::string_view hash = text.substr(blank + 1);
  // from_chars would also take upper-case digits, which sum_text never writes.
  for (char c : hash) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  std::string_view size = text.substr(0, blank);
  for (char c : size) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // An empty size, or one beyond 64 bits, passes the digit check and is refused here.
  std::optional<uint64_t> s = whole_number(size, 10), h = whole_number(hash, 16);
  if (!s || !h) return std::nullopt;
  return FileSum{*s, *h};
}
