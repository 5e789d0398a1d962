#ifndef SITE_SITE_PAGES_H_
#define SITE_SITE_PAGES_H_

// The HTML pages of the web site, filled in from the templates of
// site_templates/. Every text from the data files is escaped for HTML.

#include <future>
#include <map>
#include <string>
#include <vector>

#include "common/tables.h"
#include "kestan/command_data.h"
#include "kestan/form_facts.h"
#include "kestan/form_texts.h"
#include "kestan/references.h"
#include "kestan/model_file.h"
#include "kestan/model_truths.h"
#include "kestan/most_wanted.h"
#include "site/site_wanted.h"
#include "site/site_order.h"
#include "site/site_katex.h"

// What the pages are written from.
struct SiteSource {
  const CodeTable& table1;
  const Citations* citations = nullptr;  // null without rfb1.tex
  std::vector<ModelEntry> models;        // in file order
  std::vector<ModelTruth> truths;        // the forms each model makes true and false
  // Each model name's first model, by its index in file order.
  std::map<std::string, int> model_indices;
  std::string model_file;  // the model file's name; empty when there is none
  std::string diagram;     // HTML for the index's diagram: an SVG or a note
  // Every unknown pair of classes, as kestan open --all ranks them.
  std::shared_future<SiteWanted> wanted;
  SiteOrder order;  // the classes, their covers and a linear extension
  FormTexts forms;  // the names and statements of forms.tex
  std::vector<std::pair<std::string, std::string>> macros;  // of forms.tex's preamble
  std::vector<Reference> references;                        // of rfb1.tex; empty without it
  std::vector<KatexFile> katex;                             // empty when KaTeX is not installed
};

std::string index_page(const SiteSource& source);

// form/N.html, appended to `out`: the form's class, its nearest
// neighbours and the counts of the lists of `facts`, whose forms the page's
// script lists from data.js with the drawing of its neighbourhood.
void form_page(const SiteSource& source, const FormFacts& facts, std::string& out);

std::string models_page(const SiteSource& source);
std::string open_page(const SiteSource& source);
std::string pair_page(const SiteSource& source);
std::string table_page(const SiteSource& source);

// refs.html: every reference, each a link to its page.
std::string references_page(const SiteSource& source);

// ref/NAME.html: the entries that one reference gives, each a link to its
// pair view.
std::string reference_page(const SiteSource& source, const Reference& reference);

// macros.js: forms.tex's macros for KaTeX.
std::string macros_script(const SiteSource& source);

#endif  // SITE_SITE_PAGES_H_
