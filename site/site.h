#ifndef SITE_SITE_H_
#define SITE_SITE_H_

// The files of the web site for one database: the pages, their style and
// scripts, and the data script.

#include <filesystem>
#include <vector>

#include "common/tables.h"
#include "kestan/command_data.h"
#include "site/site_katex.h"
#include "site/site_pages.h"
#include "site/site_writer.h"

// What the pages are written from, for table 1 of `data_folder`: its
// model file, and the implication diagram where it can be drawn; the
// ranking of the unknown pairs starts in a thread of its own.
// `citations` may be null and must outlive the result.
// KaTeX is copied from `katex_folder`.
SiteSource site_source(const std::filesystem::path& data_folder, const CodeTable& table1,
                       const Citations* citations,
                       const std::filesystem::path& katex_folder = kKatexFolder);

// Every file of the site, in a fixed order: style and scripts, KaTeX's
// files, data.js, macros.js, index.html, pair.html, table.html,
// models.html, refs.html, form/N.html, ref/NAME.html, then wanted.js and
// open.html, which wait for the ranking. The files refer to `source`, which
// must outlive them.
std::vector<SiteFile> site_files(const SiteSource& source);

#endif  // SITE_SITE_H_
