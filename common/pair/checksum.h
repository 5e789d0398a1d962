#ifndef COMMON_PAIR_CHECKSUM_H_
#define COMMON_PAIR_CHECKSUM_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the commit record and the pair's stamp keep of a file: its size and
// a 64-bit XXH3 checksum of its bytes. The size alone cannot tell two pairs
// of the same number of forms apart; the checksum reads 8 MB in about a
// millisecond.
struct FileSum {
  uint64_t size = 0;
  uint64_t hash = 0;
  bool operator==(const FileSum&) const = default;
};

FileSum file_sum(std::string_view bytes);

// The same for a regular file, read in pieces rather than held whole;
// nothing when it cannot be opened as one (missing, a FIFO, a device).
std::optional<FileSum> file_sum_at(const std::filesystem::path& path);

// "SIZE HASH": the size in decimal, a blank, the checksum as 16 lower-case
// hexadecimal digits.
std::string sum_text(const FileSum& sum);
// Nothing for any other text.
std::optional<FileSum> parse_sum(std::string_view text);

#endif  // COMMON_PAIR_CHECKSUM_H_
