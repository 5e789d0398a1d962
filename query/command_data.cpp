/*
 * Gives commands the tables and the lines of rfb1.tex that support them. load_database runs the
 * interactive start-up with no input and a screen kept in memory, and turns what it printed into
 * one error line on failure. Citations then matches the file's entries with the table.
 */
#include "query/command_data.h"

#include <sstream>
#include <string_view>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/pair_replacement.h"
#include "common/regular_file.h"
#include "query/session.h"
#include "query/table_loading.h"

namespace {

// The progress lines of kestan's start-up, which a command does not show.
bool is_progress_line(std::string_view line) {
  for (std::string_view progress :
       {"Reading in the data base.", "Please wait.", "Now checking the number of forms.",
        "The number of the last form is ", "Now reading in ", "This will take a while"}) {
    if (line.find(progress) != std::string_view::npos) return true;
  }
  // Blank lines count as progress too, so they add no gaps to the message.
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The row fills the upper 32 bits and the column the lower: 2,3 gives 2 * 2^32 + 3. The unsigned
// cast keeps a negative column from spreading into the row.
int64_t pair_key(int n, int k) {
  return (static_cast<int64_t>(n) << 32) | static_cast<uint32_t>(k);
}

}  // namespace

std::optional<Database> load_database(const std::filesystem::path& folder, std::ostream& err) {
  std::istringstream no_answers;
  std::ostringstream screen;
  Session s(no_answers, screen, folder);
  // book1 and book2 are read as one pair: no replacement runs meanwhile.
  std::optional<FolderLock> lock = lock_pair_for_reading(folder, screen);
  // Without the lock nothing is loaded.
  if (!lock || !load_tables(s)) {
    // The start-up's own message, without its progress lines.
    std::istringstream shown(screen.str());
    std::string message;
    for (std::string line; std::getline(shown, line);) {
      if (is_progress_line(line)) continue;
      message += message.empty() ? line : " " + line;
    }
    err << "kestan: error: " << message << "\n";
    return std::nullopt;
  }
  return Database{std::move(s.im), std::move(s.r1), s.last};
}

std::unique_ptr<Citations> Citations::read(const std::filesystem::path& folder,
                                           const CodeTable& im, std::ostream& err) {
  FileText text = read_regular_file(folder / "rfb1.tex");
  if (text.status == OpenStatus::not_regular) {
    err << "kestan: warning: rfb1.tex is not a regular file: the steps are not cited\n";
  }
  // Null means no citations; a file that could not be opened gets no warning here.
  if (text.status != OpenStatus::opened) return nullptr;
  return std::make_unique<Citations>(std::move(text.bytes), im);
}

Citations::Citations(std::string text, const CodeTable& im) : text_(std::move(text)) {
  entries_ = reference_entries(text_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    // A later line replaces an earlier one for the same pair, unless its digit is no referenced
    // code.
    if (is_referenced(entries_[i].code)) by_pair_[pair_key(entries_[i].row, entries_[i].col)] = i;
  }
  int forms = static_cast<int>(im.size());
  // Stops at the first mismatch: the break leaves the row and the test of stale_ ends the outer
  // loop.
  for (int n = 0; n < forms && !stale_; ++n) {
    for (int k = 0; k < forms; ++k) {
      char c = im[n][k];
      if (!is_referenced(c) || is_fixed_entry(n, k)) continue;
      const ReferenceEntry* entry = find(n, k);
      if (entry == nullptr || entry->code != c) {
        stale_ = std::pair{n, k};
        break;
      }
    }
  }
}

// The pointer is into entries_, so it must not outlive this object.
const ReferenceEntry* Citations::find(int n, int k) const {
  auto it = by_pair_.find(pair_key(n, k));
  return it == by_pair_.end() ? nullptr : &entries_[it->second];
}
