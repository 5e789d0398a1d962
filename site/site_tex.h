#ifndef SITE_SITE_TEX_H_
#define SITE_SITE_TEX_H_

// The hand-kept TeX of the data files (names, statements, model names,
// reference keys) on the site's pages: the text as a reader sees it, the
// mathematics left as TeX for the pages' KaTeX to render.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// HTML for TeX text: the text between formulas as readable text (see
// readable_tex), each formula "$...$" as <span class="math">TeX</span> and
// each "$$...$$" as <span class="math display">TeX</span>, all escaped for
// HTML. A "$" that no "$" closes stands as text.
std::string tex_html(std::string_view tex);

// HTML for TeX that is mathematics throughout, such as a model's name.
std::string math_html(std::string_view tex);

// The macros that "\def\NAME#1#2{BODY}" lines of a forms file's preamble
// define (every line before the first "\form{"), as name (with its
// backslash) and body, for KaTeX; other lines are passed over.
std::vector<std::pair<std::string, std::string>> preamble_macros(std::string_view forms_file);

// A file name for a reference key that is safe on any file system: its
// ASCII letters and digits folded to lower case, runs of anything else as
// "-", at most 40 characters, then "-" and a hash of the whole key, so that
// keys that differ only in case or in what was left out differ.
std::string reference_file_name(std::string_view key);

#endif  // SITE_SITE_TEX_H_
