#ifndef COMMON_REFERENCE_ENTRIES_H_
#define COMMON_REFERENCE_ENTRIES_H_

#include <cstddef>
#include <string_view>
#include <vector>

// The entry lines of the reference file rfb1.tex as tabfill reads them,
// with the place each stands in the file as a text editor counts lines. This
// is the one statement of how the file is cut into pieces and how an entry
// piece is recognised and split: tabfill's own reading, its --check and
// kestan's citations all read the file through it.
//
// tabfill reads the file in pieces of at most 99 characters: a line, with
// its line end when that fits, or each 99 characters of a longer line. A
// piece is an entry piece when, after a run of blanks (spaces only), it holds
// "\+" not followed by "&". Its first two digit runs after the backslash are
// the two form numbers, and the first digit of the third run its code.

// tabfill's piece length.
constexpr std::size_t kReferencePieceLength = 99;

// A digit run can be read as a form number when it has at most this many
// digits.
constexpr std::size_t kMaxFormDigits = 9;

// The piece that starts where `rest` starts: up to and with its line end, at
// most kReferencePieceLength characters.
inline std::string_view reference_piece(std::string_view rest) {
  std::string_view piece = rest.substr(0, kReferencePieceLength);
  std::size_t newline = piece.find('\n');
  return newline == std::string_view::npos ? piece : piece.substr(0, newline + 1);
}

// Whether `at` starts with the mark of an entry: "\+" not followed by "&".
inline bool is_entry_mark(std::string_view at) {
  return at.size() >= 2 && at[0] == '\\' && at[1] == '+' && !(at.size() > 2 && at[2] == '&');
}

// One piece of the file, and the editor line it lies in.
struct ReferencePiece {
  std::string_view text;   // the piece, with its line end when that fits
  std::string_view line;   // the whole editor line, without its line end
  int line_number = 0;     // counted from 1
  std::size_t offset = 0;  // where the piece starts within the line
};

// Calls `examine(const ReferencePiece&)` for every piece of the file, in order.
template <typename Examine>
void for_each_reference_piece(std::string_view text, Examine examine) {
  std::size_t line_start = 0;
  int line_number = 1;
  while (line_start < text.size()) {
    std::size_t newline = text.find('\n', line_start);
    std::size_t line_end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::string_view whole = text.substr(line_start, line_end - line_start);
    std::string_view line = whole;
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (std::size_t at = 0; at < whole.size();) {
      std::string_view piece = reference_piece(whole.substr(at));
      examine(ReferencePiece{piece, line, line_number, at});
      at += piece.size();
    }
    line_start = line_end;
    ++line_number;
  }
}

// The fields of an entry piece: each digit run as it stands (empty when the
// piece holds no such run), the code as the first digit of the third.
struct EntryFields {
  std::size_t backslash = 0;  // where "\+" stands in the piece
  std::string_view row, col, code_run;
  char code() const { return code_run.empty() ? '\0' : code_run.front(); }
};

// Where the backslash of an entry piece stands; npos for any other piece.
std::size_t entry_backslash(std::string_view piece);

// The digit runs of an entry piece whose backslash is at `backslash`.
EntryFields entry_fields(std::string_view piece, std::size_t backslash);

// The value of a run of digits, or -1 when it has more than kMaxFormDigits.
int form_number_of(std::string_view digits);

// An entry piece that gives two form numbers and a code digit, with what
// follows it in the file.
struct ReferenceEntry {
  int line_number = 0;
  int row = 0;  // -1 when the run has more than nine digits
  int col = 0;
  char code = '\0';
  // The rest of the editor line after the code digit, and the lines that
  // follow it beginning (after blanks) with "\+&", which continue its text.
  std::string_view rest;
  std::vector<std::string_view> continuations;
};

// Every entry piece of the file that has two form numbers and a code digit,
// in file order.
std::vector<ReferenceEntry> reference_entries(std::string_view text);

#endif  // COMMON_REFERENCE_ENTRIES_H_
