// Fuzzes the readers of hand-kept TeX text on arbitrary bytes: each must
// end, and what it gives must hold to its description.
// - Words are non-empty runs of lower-case ASCII letters, digits and bytes
//   of UTF-8 sequences.
// - The readable text of valid UTF-8 is valid UTF-8 with no line end.
// - No more keys than "\ref" in the text (blanks may stand before its "{").
// - Folding keeps the length, leaves no upper-case ASCII letter and changes
//   nothing a second time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/tex_text.h"
#include "common/utf8.h"
#include "fuzz/fuzz_support.h"

namespace {

bool word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& word : tex_words(text)) {
    check(!word.empty(), "no empty word");
    for (char c : word) check(word_byte(c), "words of letters and digits, folded");
  }
  std::string valid = valid_utf8(text);
  std::string readable = readable_tex(valid);
  check(valid_utf8(readable) == readable, "readable text valid UTF-8");
  check(readable.find_first_of("\r\n") == std::string::npos, "readable text on one line");
  check(ref_keys(text).size() <= occurrences(text, "\\ref"), "a key for each \\ref at most");
  std::string once = folded(text);
  check(once.size() == text.size(), "folding keeps the length");
  for (char c : once) check(c < 'A' || c > 'Z', "no upper-case letter after folding");
  check(folded(once) == once, "folding twice changes nothing more");
  return 0;
}
