#ifndef SITE_SITE_PAGES_H_
#define SITE_SITE_PAGES_H_

// The HTML pages of the web site, filled in from the templates of
// site_templates/. Every text from the data files is escaped for HTML.

#include <string>
#include <vector>

#include "common/tables.h"
#include "kestan/command_data.h"
#include "kestan/form_facts.h"
#include "kestan/model_file.h"
#include "kestan/most_wanted.h"

// What the pages are written from.
struct SiteSource {
  const CodeTable& table1;
  const Citations* citations = nullptr;  // null without rfb1.tex
  std::vector<ModelEntry> models;        // in file order
  std::string model_file;                // the model file's name; empty when there is none
  std::string diagram;                   // HTML for the index's diagram: an SVG or a note
  std::vector<WantedPair> wanted;        // the most wanted unknown pairs, as kestan open shows them
  std::size_t unknown_pairs = 0;         // how many unknown pairs of classes there are in all
};

std::string index_page(const SiteSource& source);

// form/N.html, appended to `out`: the lists of `facts`, every form a link
// to its page, every pair a link to the pair view.
void form_page(const SiteSource& source, const FormFacts& facts, std::string& out);

std::string models_page(const SiteSource& source);
std::string open_page(const SiteSource& source);
std::string pair_page(const SiteSource& source);
std::string table_page(const SiteSource& source);

#endif  // SITE_SITE_PAGES_H_
