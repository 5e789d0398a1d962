#ifndef LSP_EDITOR_TEXT_H_
#define LSP_EDITOR_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A document as the editor sends it (UTF-8) and as the programs would read
// it from the file: rfb1.tex as bytes, one a character where every
// character is Latin-1, forms.tex as UTF-8. Positions go between the two:
// the protocol counts a line's characters in UTF-16 units, the diagnostics
// count bytes.

struct EditorText {
  std::string bytes;
  bool latin1 = false;  // one byte per character; UTF-8 otherwise
};

// The bytes of `utf8` as one byte per character when every character is
// below U+0100, otherwise `utf8` unchanged.
EditorText reference_bytes(std::string_view utf8);

// The lines of a text, cut at each LF as the programs cut them.
class TextLines {
 public:
  explicit TextLines(std::string_view bytes);
  int count() const { return static_cast<int>(starts_.size()); }
  // Line `index` (from 0) without its line end (LF or CR LF); empty beyond
  // the text.
  std::string_view line(int index) const;
  // Where line `index` starts in the text.
  std::size_t start(int index) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

// The UTF-16 units of the first `bytes` bytes of `line` (all of it when
// `bytes` is past its end).
int utf16_units(std::string_view line, std::size_t bytes, bool latin1);

// The byte offset in `line` of the character at UTF-16 unit `units` (the
// line's length when past its end; the start of a character that the unit
// falls inside).
std::size_t byte_offset(std::string_view line, int units, bool latin1);

#endif  // LSP_EDITOR_TEXT_H_
