/*
 * Sums up bytes as their length and 64-bit XXH3 hash, and converts that pair to one line of text
 * and back. sum_text writes the decimal size, a blank and 16 lower-case hexadecimal digits, the
 * layout that parse_sum requires.
 */
#include "common/checksum.h"

#include <xxhash.h>

#include <charconv>

FileSum file_sum(std::string_view bytes) {
  return {bytes.size(), XXH3_64bits(bytes.data(), bytes.size())};
}

std::string sum_text(const FileSum& sum) {
  char hash[17];
  // to_chars writes neither leading zeros nor a terminator, so the digits end at the returned
  // pointer and are padded below: hash 0xabc becomes thirteen zeros and "abc".
  auto end = std::to_chars(hash, hash + 16, sum.hash, 16).ptr;
  std::string digits(hash, end);
  return std::to_string(sum.size) + " " + std::string(16 - digits.size(), '0') + digits;
}

namespace {

// The whole of `text` as a number in `base`, digits only.
std::optional<uint64_t> whole_number(std::string_view text, int base) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // A number too large for 64 bits sets the error, and a stray character stops the parse before
  // the end; both give nothing.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FileSum> parse_sum(std::string_view text) {
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos || text.size() - blank - 1 != 16) return std::nullopt;
  std::string_view hash = text.substr(blank + 1);
  // from_chars would take upper-case digits too, so the alphabet is checked first. This also
  // refuses a second blank.
  for (char c : hash) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  std::string_view size = text.substr(0, blank);
  for (char c : size) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::optional<uint64_t> s = whole_number(size, 10), h = whole_number(hash, 16);
  if (!s || !h) return std::nullopt;
  return FileSum{*s, *h};
}
