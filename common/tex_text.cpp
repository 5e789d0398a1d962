#include "common/tex_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_word_byte(char c) {
  return is_letter(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the UTF-8 sequence that starts at `at`: its first byte
// and the continuation bytes after it.
std::size_t character_length(std::string_view tex, std::size_t at) {
  std::size_t end = at + 1;
  while (end < tex.size() && (static_cast<unsigned char>(tex[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// The end of the control sequence that starts with the backslash at `at`:
// a control word takes its letters, a control symbol one character (all
// the bytes of a UTF-8 sequence, so that none is left cut in two).
std::size_t control_end(std::string_view tex, std::size_t at) {
  std::size_t end = at + 1;
  if (end >= tex.size()) return end;
  if (!is_letter(tex[end])) return end + character_length(tex, end);
  while (end < tex.size() && is_letter(tex[end])) ++end;
  return end;
}

// The combining marks of TeX's accents.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kAccents{{
    {"\"", "\u0308"},
    {"'", "\u0301"},
    {"`", "\u0300"},
    {"^", "\u0302"},
    {"~", "\u0303"},
    {"=", "\u0304"},
    {".", "\u0307"},
    {"H", "\u030B"},
    {"c", "\u0327"},
    {"v", "\u030C"},
    {"u", "\u0306"},
}};

// Letters and symbols that TeX names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kSymbols{{
    {"ss", "\u00DF"},
    {"o", "\u00F8"},
    {"O", "\u00D8"},
    {"ae", "\u00E6"},
    {"AE", "\u00C6"},
    {"oe", "\u0153"},
    {"OE", "\u0152"},
    {"aa", "\u00E5"},
    {"AA", "\u00C5"},
    {"l", "\u0142"},
    {"L", "\u0141"},
    {"i", "\u0131"},
    {"&", "&"},
    {"%", "%"},
    {"$", "$"},
    {"#", "#"},
}};

template <std::size_t N>
std::optional<std::string_view> lookup(
    const std::array<std::pair<std::string_view, std::string_view>, N>& table,
    std::string_view name) {
  for (const auto& [key, value] : table) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Where the comment that starts at `at` ends: at its line end, which stays.
std::size_t comment_end(std::string_view tex, std::size_t at) {
  std::size_t end = tex.find('\n', at);
  return end == std::string_view::npos ? tex.size() : end;
}

void add_space(std::string& out) {
  if (!out.empty() && out.back() != ' ') out += ' ';
}

}  // namespace

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

std::vector<std::string> tex_words(std::string_view tex) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t at = 0; at < tex.size();) {
    char c = tex[at];
    if (c == '\\') {
      at = control_end(tex, at);
    } else if (c == '%') {
      flush();
      at = comment_end(tex, at);
    } else if (c == '{' || c == '}') {
      ++at;
    } else if (is_word_byte(c)) {
      word += lower(c);
      ++at;
    } else {
      flush();
      ++at;
    }
  }
  flush();
  return words;
}

// An accent's mark waits for the next character written, whether that
// stands in braces ("\H{o}"), after blanks ("\c c") or straight after a
// control symbol ("\"o"), so that the text is read in one pass without
// looking ahead for groups; a mark with no character to stand on is
// dropped.
std::string readable_tex(std::string_view tex) {
  std::string out;
  std::string marks;  // the combining marks waiting for their character
  auto put = [&](std::string_view text) {
    out += text;
    out += marks;
    marks.clear();
  };
  auto space = [&] {
    marks.clear();
    add_space(out);
  };
  for (std::size_t at = 0; at < tex.size();) {
    char c = tex[at];
    if (c == '\\') {
      std::size_t end = control_end(tex, at);
      std::string_view name = tex.substr(at + 1, end - at - 1);
      bool word = !name.empty() && is_letter(name.front());
      if (std::optional<std::string_view> mark = lookup(kAccents, name)) {
        marks += *mark;
      } else if (std::optional<std::string_view> symbol = lookup(kSymbols, name)) {
        put(*symbol);
      } else if (name == " " || name == "cr") {
        space();
      }
      at = end;
      // A control word takes the blanks after it, as in TeX.
      if (word) {
        while (at < tex.size() && tex[at] == ' ') ++at;
      }
    } else if (c == '%') {
      at = comment_end(tex, at);
    } else if (c == '{' || c == '}') {
      ++at;
    } else if (c == '&' || c == '~' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      space();
      ++at;
    } else if (tex.substr(at, 3) == "---") {
      put("\u2014");
      at += 3;
    } else if (tex.substr(at, 2) == "--") {
      put("\u2013");
      at += 2;
    } else {
      std::size_t length = character_length(tex, at);
      put(tex.substr(at, length));
      at += length;
    }
  }
  std::size_t start = out.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  std::size_t end = out.find_last_not_of(' ');
  return out.substr(start, end - start + 1);
}

// The braces are matched in one pass with a stack of the open ones, so that
// a line of many unclosed groups costs no more than its length.
std::vector<std::string> ref_keys(std::string_view tex) {
  struct Open {
    std::size_t at;  // where "{" stands
    bool key;        // it opens the argument of a \ref
  };
  std::vector<Open> open;
  std::vector<std::pair<std::size_t, std::string>> keys;  // by where their group opens
  bool after_ref = false;  // the last control word was \ref, with blanks at most since
  for (std::size_t at = 0; at < tex.size();) {
    char c = tex[at];
    if (c == '\\') {
      std::size_t end = control_end(tex, at);
      after_ref = tex.substr(at, end - at) == "\\ref";
      at = end;
      continue;
    }
    if (c == '%') {
      at = comment_end(tex, at);
      continue;
    }
    if (c == '{') {
      open.push_back({at, after_ref});
    } else if (c == '}' && !open.empty()) {
      if (open.back().key) {
        std::size_t from = open.back().at + 1;
        keys.emplace_back(from, std::string(tex.substr(from, at - from)));
      }
      open.pop_back();
    }
    // TeX takes the argument after blanks.
    if (c != ' ') after_ref = false;
    ++at;
  }
  std::sort(keys.begin(), keys.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> result;
  for (auto& [at, key] : keys) result.push_back(std::move(key));
  return result;
}
