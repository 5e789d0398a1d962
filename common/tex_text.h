#ifndef COMMON_TEX_TEXT_H_
#define COMMON_TEX_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

// The hand-kept TeX of the data files (statements, names, references) read
// as words for a search and as plain text for a reader. As in TeX, "%"
// begins a comment to the end of the line ("\%" does not), and comments are
// no part of the text.

// The words of TeX text: with comments, control sequences ("\it", "\"") and braces
// left out, each run of letters and digits (bytes of UTF-8 sequences count
// as letters), ASCII letters folded to lower case. "{\it Well}-ordered."
// gives "well" and "ordered".
std::vector<std::string> tex_words(std::string_view tex);

// TeX text as a reader sees it: "\ref{Fenn 1975}" as "Fenn 1975", accents
// ("\"o", "\H{o}", "\c c") as the letter with its combining mark, a few
// letters ("\ss", "\o") and "--", "---", "~", "\&", "\%" as characters, other
// control sequences, comments, braces and alignment marks ("&", "\cr")
// dropped, runs of blanks and line ends as one space. Valid UTF-8 in, valid UTF-8 out.
std::string readable_tex(std::string_view tex);

// The keys of every "\ref{KEY}" in the text, in order, braces nested in the
// key kept, none from a comment; a "\ref{" that the text does not close
// gives none.
std::vector<std::string> ref_keys(std::string_view tex);

// ASCII letters folded to lower case.
std::string folded(std::string_view text);

#endif  // COMMON_TEX_TEXT_H_
