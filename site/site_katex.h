#ifndef SITE_SITE_KATEX_H_
#define SITE_SITE_KATEX_H_

// KaTeX, which renders the mathematics of the pages, comes from Debian's
// libjs-katex and fonts-katex. The site carries its own copy of the files
// it needs, so that it works offline and opened from the disk.

#include <filesystem>
#include <string>
#include <vector>

// Where libjs-katex puts KaTeX (its fonts folder a link into fonts-katex).
constexpr const char* kKatexFolder = "/usr/share/javascript/katex";

// One file of KaTeX: where it goes in the site, and where it is read from.
struct KatexFile {
  std::string path;  // "katex/..." in the site
  std::filesystem::path source;
};

// KaTeX's script, its style sheet and its fonts in the WOFF2 form that every
// browser the site is meant for reads, found in `folder` (links followed);
// nothing when the script or the style sheet is missing.
std::vector<KatexFile> katex_files(const std::filesystem::path& folder);

#endif  // SITE_SITE_KATEX_H_
