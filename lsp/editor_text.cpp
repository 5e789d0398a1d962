/*
 * Converts text between the editor's UTF-8 and the bytes the programs read, and positions between
 * UTF-16 units and byte offsets. The `latin1` flag set by the conversion must go with the text
 * into both position functions, as it decides whether a byte is a whole character. TextLines
 * supplies the lines these functions measure; it holds a view, so the text must outlive it.
 */
#include "lsp/editor_text.h"

#include <algorithm>

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The UTF-16 units of the character whose UTF-8 lead byte is `lead`: two
// for the four-byte sequences (beyond U+FFFF), one otherwise.
int units_of(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }

}  // namespace

EditorText reference_bytes(std::string_view utf8) {
  EditorText text;
  text.bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      text.bytes += utf8[i];
      continue;
    }
    // U+0080 to U+00FF are the two-byte sequences led by C2 or C3.
    if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size() &&
        is_continuation(static_cast<unsigned char>(utf8[i + 1]))) {
      auto next = static_cast<unsigned char>(utf8[i + 1]);
      // The lead byte gives the top two bits: C3 B6 becomes 0xC0 | 0x36, which is 0xF6.
      text.bytes += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
      ++i;
      continue;
    }
    // One character beyond U+00FF, or a malformed sequence, discards what was converted so far, so
    // a text is never half converted.
    return {std::string(utf8), false};
  }
  text.latin1 = true;
  return text;
}

TextLines::TextLines(std::string_view bytes) : text_(bytes) {
  // An empty text therefore has one line, and a text that ends in LF has an empty last line.
  starts_.push_back(0);
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1)) {
    starts_.push_back(at + 1);
  }
}

std::size_t TextLines::start(int index) const {
  if (index < 0) return 0;
  if (index >= count()) return text_.size();
  return starts_[static_cast<std::size_t>(index)];
}

std::string_view TextLines::line(int index) const {
  if (index < 0 || index >= count()) return {};
  std::size_t from = start(index);
  // One less than the next line's start is the place of the LF, which is left out.
  std::size_t to = index + 1 < count() ? start(index + 1) - 1 : text_.size();
  std::string_view line = text_.substr(from, to - from);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

int utf16_units(std::string_view line, std::size_t bytes, bool latin1) {
  bytes = std::min(bytes, line.size());
  if (latin1) return static_cast<int>(bytes);
  int units = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    // A character counts at its lead byte, so an offset that falls inside it counts it in full.
    if (!is_continuation(byte)) units += units_of(byte);
  }
  return units;
}

std::size_t byte_offset(std::string_view line, int units, bool latin1) {
  if (units <= 0) return 0;
  if (latin1) return std::min(static_cast<std::size_t>(units), line.size());
  int counted = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    if (is_continuation(byte)) continue;
    // Tested before the character is counted, so the result is the start of the character after
    // `units` units. For "a", a four-byte letter and "b", unit 3 gives byte 5, while unit 2 falls
    // inside the letter and gives byte 1.
    if (counted >= units) return i;
    counted += units_of(byte);
    if (counted > units) return i;  // inside a surrogate pair
  }
  return line.size();
}
