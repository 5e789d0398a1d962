/*
 * Ties book1 and book2 together by a small text of their sums and later tells which of them no
 * longer fits it. stamp_text makes that text, while pair_difference reads it back through
 * parse_stamp and sums the files on disk again. Both follow the order of kNames, so changing it
 * makes existing stamps unreadable. No lock is taken here: a caller must hold the folder's, or a
 * replacement between two reads could look like a mixed pair.
 */
#include "common/pair/pair_stamp.h"

#include <array>

#include "common/regular_file.h"
#include "common/same_file.h"

const char* const kPairStamp = ".book1-book2.sum";

namespace {

constexpr std::array<std::string_view, 2> kNames = {"book1", "book2"};

// The sums of book1 and book2 from the stamp's text, whose lines may end in
// CR LF or LF.
std::optional<std::array<FileSum, 2>> parse_stamp(std::string_view text) {
  std::array<FileSum, 2> sums;
  for (size_t i = 0; i < kNames.size(); ++i) {
    size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    text.remove_prefix(end + 1);
    // For a line that is just "book1", substr at its end gives an empty view, not an exception, so
    // it is rejected here.
    if (!line.starts_with(kNames[i]) || line.substr(kNames[i].size(), 1) != " ") {
      return std::nullopt;
    }
    std::optional<FileSum> sum = parse_sum(line.substr(kNames[i].size() + 1));
    if (!sum) return std::nullopt;
    sums[i] = *sum;
  }
  if (!text.empty()) return std::nullopt;
  return sums;
}

}  // namespace

std::string stamp_text(std::string_view book1, std::string_view book2) {
  std::string text;
  std::array<std::string_view, 2> files = {book1, book2};
  for (size_t i = 0; i < kNames.size(); ++i) {
    text += std::string(kNames[i]) + " " + sum_text(file_sum(files[i])) + "\n";
  }
  return text;
}

std::optional<std::string> pair_difference(const std::filesystem::path& folder) {
  FileText stamp = read_regular_file(folder / kPairStamp);
  if (stamp.status == OpenStatus::missing) return std::nullopt;
  std::optional<std::array<FileSum, 2>> sums;
  if (stamp.status == OpenStatus::opened) sums = parse_stamp(stamp.bytes);
  if (!sums) return std::string(kNames[0]);
  for (size_t i = 0; i < kNames.size(); ++i) {
    // A file without a sum is passed over, so book2 is still checked when book1 cannot be read.
    std::optional<FileSum> sum = file_sum_at(folder / kNames[i]);
    if (sum && *sum != (*sums)[i]) return std::string(kNames[i]);
  }
  return std::nullopt;
}

bool is_pair_file(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return same_file(folder / kNames[0], file) || same_file(folder / kNames[1], file);
}

std::string pair_mismatch(std::string_view file) {
  return "book1 and book2 are not the pair that tabfill wrote last (" + std::string(file) +
         " differs); run tabfill to rebuild them";
}
