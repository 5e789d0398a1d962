/*
 * Turns TeX into what the web pages need: HTML, macro definitions and file names. tex_html cuts
 * its input at the dollar signs and hands the pieces in turn to append_text, which makes them
 * readable, and append_math, which keeps them as TeX; both escape for HTML. preamble_macros and
 * reference_file_name work on their own, and no state is kept between calls.
 */
#include "site/site_tex.h"

#include <cstdint>
#include <cstdio>

#include "common/forms_file.h"
#include "common/tex_text.h"
#include "site/site_escape.h"

namespace {

// Where the formula that opens with `delimiter` at `at` closes: the first
// unescaped `delimiter` after it; npos when none does.
std::size_t formula_end(std::string_view tex, std::size_t at, std::string_view delimiter) {
  for (std::size_t i = at; i < tex.size(); ++i) {
    if (tex[i] == '\\') {
      // Skips the character after a backslash, so that "\$" inside a formula does not close it.
      ++i;
    } else if (tex.substr(i, delimiter.size()) == delimiter) {
      return i;
    }
  }
  return std::string_view::npos;
}

void append_math(std::string& html, std::string_view tex, bool display) {
  html += display ? "<span class=\"math display\">" : "<span class=\"math\">";
  html += html_escape(tex);
  html += "</span>";
}

// Text between formulas keeps a blank at its ends, where it parts words.
void append_text(std::string& html, std::string_view tex) {
  std::string text = readable_tex(tex);
  if (text.empty()) {
    // Text that reads as nothing, such as the blank in "$a$ $b$", still has to part the formulas
    // around it.
    if (!tex.empty()) html += ' ';
    return;
  }
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  if (blank(tex.front())) html += ' ';
  html += html_escape(text);
  if (blank(tex.back())) html += ' ';
}

}  // namespace

std::string tex_html(std::string_view tex) {
  std::string html;
  std::size_t text_start = 0;
  for (std::size_t at = 0; at < tex.size();) {
    if (tex[at] == '\\') {
      // This may step past the end after a final backslash; the loop's condition then ends the
      // scan.
      at += 2;
      continue;
    }
    if (tex[at] == '%') {
      std::size_t line_end = tex.find('\n', at);
      // A "$" inside a comment opens no formula. The comment stays in the slice that goes to
      // append_text.
      at = line_end == std::string_view::npos ? tex.size() : line_end;
      continue;
    }
    if (tex[at] != '$') {
      ++at;
      continue;
    }
    bool display = tex.substr(at, 2) == "$$";
    // In "$a$$b$" the first "$" is followed by "a", so a single "$" closes that formula, and the
    // scan goes on at the second "$" of the pair, which opens "b".
    std::string_view delimiter = display ? "$$" : "$";
    std::size_t open = at + delimiter.size();
    std::size_t close = formula_end(tex, open, delimiter);
    // An unclosed formula stands as text, and so does the rest.
    if (close == std::string_view::npos) break;
    append_text(html, tex.substr(text_start, at - text_start));
    append_math(html, tex.substr(open, close - open), display);
    at = close + delimiter.size();
    text_start = at;
  }
  if (text_start < tex.size()) append_text(html, tex.substr(text_start));
  std::size_t start = html.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return html.substr(start, html.find_last_not_of(' ') - start + 1);
}

std::string math_html(std::string_view tex) {
  std::string html;
  append_math(html, tex, false);
  return html;
}

std::vector<std::pair<std::string, std::string>> preamble_macros(std::string_view forms_file) {
  std::vector<std::pair<std::string, std::string>> macros;
  constexpr std::string_view kDef = "\\def\\";
  for (std::size_t start = 0; start < forms_file.size();) {
    std::size_t end = forms_file.find('\n', start);
    if (end == std::string_view::npos) end = forms_file.size();
    std::string_view line = without_comment(forms_file.substr(start, end - start));
    // Moved on before the checks below, so that each "continue" goes to the next line.
    start = end + 1;
    if (line.starts_with("\\form{")) break;
    if (!line.starts_with(kDef)) continue;
    std::size_t name_end = kDef.size();
    while (name_end < line.size() && ((line[name_end] >= 'a' && line[name_end] <= 'z') ||
                                      (line[name_end] >= 'A' && line[name_end] <= 'Z')))
      ++name_end;
    if (name_end == kDef.size()) continue;
    // The parameters "#1#2..." and then the body in braces, closed on the line.
    std::size_t open = name_end;
    while (open + 1 < line.size() && line[open] == '#' && line[open + 1] >= '1' &&
           line[open + 1] <= '9')
      open += 2;
    if (open >= line.size() || line[open] != '{') continue;
    int depth = 0;
    std::size_t close = open;
    for (; close < line.size(); ++close) {
      if (line[close] == '\\') {
        // An escaped brace does not count towards the depth. For "{\mathbin{|}}" the depth runs 1,
        // 2, 1, 0, and the last brace ends the body.
        ++close;
      } else if (line[close] == '{') {
        ++depth;
      } else if (line[close] == '}' && --depth == 0) {
        break;
      }
    }
    if (close >= line.size()) continue;
    // The name starts at the last character of kDef, its backslash: for "\def\pair#1#2{" that is
    // index 4, with a length of 9 - 5 + 1 = 5, giving "\pair".
    macros.emplace_back(valid_utf8(line.substr(kDef.size() - 1, name_end - kDef.size() + 1)),
                        valid_utf8(line.substr(open + 1, close - open - 1)));
  }
  return macros;
}

std::string reference_file_name(std::string_view key) {
  constexpr std::size_t kLongest = 40;
  std::string name;
  for (char c : key) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      letter = true;
    }
    if (letter) {
      name += c;
    } else if (!name.empty() && name.back() != '-') {
      name += '-';
    }
    if (name.size() >= kLongest) break;
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  // FNV-1a over the key's bytes.
  std::uint32_t hash = 2166136261u;
  for (char c : key) {
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
  // A key without letters or digits gets "ref" here; the hash still tells such keys apart.
  return (name.empty() ? "ref" : name) + "-" + hex;
}
