/*
 * Gathers what the web site is made from and turns it into a list of files still to be written.
 * site_source reads the models, forms and references and starts the ranking in another thread;
 * site_files then pairs each path with a function that appends the file's bytes when called. Since
 * contents are made only at that call, the source must stay alive and unchanged until the last
 * file is written.
 */
#include "site/site.h"

#include <algorithm>
#include <future>
#include <string>

#include "common/file_io.h"
#include "common/regular_file.h"
#include "kestan/form_facts.h"
#include "kestan/most_wanted.h"
#include "site/site_data.h"
#include "site/site_diagram.h"
#include "site/site_wanted.h"
#include "site/site_template.h"
#include "site/site_tex.h"

SiteSource site_source(const std::filesystem::path& data_folder, const CodeTable& table1,
                       const Citations* citations, const std::filesystem::path& katex_folder) {
  SiteSource source{table1, citations, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  // The ranking and its script take longer than anything else here: they
  // are made while the rest is, and the pages.
  source.wanted = std::async(std::launch::async, [&table1] { return site_wanted(table1); });
  int last = static_cast<int>(table1.size()) - 1;
  // Without readable models the list stays empty and model_file keeps its initial value; the rest
  // is gathered all the same.
  if (std::optional<std::vector<ModelEntry>> models = read_models(data_folder, last)) {
    source.models = std::move(*models);
    source.model_file = regular_file_status(data_folder / "models.tex") == OpenStatus::opened
                            ? "models.tex"
                            : "models.dat";
  }
  source.truths = model_truths(table1, source.models);
  for (std::size_t i = 0; i < source.models.size(); ++i)
    source.model_indices.emplace(model_name(source.models[i]), static_cast<int>(i));
  source.order = site_order(table1);
  FileText forms = read_regular_file(data_folder / kFormsFile);
  if (forms.status == OpenStatus::opened) {
    source.forms = form_texts_of(read_forms_file(forms.bytes));
    source.macros = preamble_macros(forms.bytes);
  }
  if (citations) {
    source.references = references_of(citations->entries());
  } else {
    // Without citations the references come from rfb1.tex; if that cannot be opened there are
    // none.
    FileText rfb1 = read_regular_file(data_folder / "rfb1.tex");
    if (rfb1.status == OpenStatus::opened) source.references = references_of(rfb1.bytes);
  }
  source.katex = katex_files(katex_folder);
  // Uses the form texts, so it must follow the reading of the forms file.
  source.diagram = diagram_html(table1, source.forms);
  return source;
}

std::vector<SiteFile> site_files(const SiteSource& source) {
  std::vector<SiteFile> files;
  // Wraps a maker that returns its text whole; files that append to the buffer themselves are
  // pushed directly.
  auto add = [&](std::string path, std::function<std::string()> make) {
    files.push_back({std::move(path), [make](std::string& bytes) { bytes += make(); }});
  };
  for (const char* asset : {"site.css", "errors.js", "search.js", "pair.js", "table.js", "form.js",
                            "open.js", "zoom.js", "tex.js"}) {
    add(asset, [asset] { return std::string(site_template(asset)); });
  }
  for (const KatexFile& file : source.katex) {
    // The captured file is the element inside source.katex, not a copy local to the loop, so it
    // stays valid after the loop.
    files.push_back({file.path, [&file](std::string& bytes) {
                       // Read when written; a file gone since is left empty.
                       bytes += read_file(file.source).value_or(std::string());
                     }});
  }
  add("data.js", [&source] {
    return site_data_script(source.table1, source.citations, source.order, source.forms);
  });
  add("macros.js", [&source] { return macros_script(source); });
  add("index.html", [&source] { return index_page(source); });
  add("pair.html", [&source] { return pair_page(source); });
  add("table.html", [&source] { return table_page(source); });
  add("models.html", [&source] { return models_page(source); });
  add("refs.html", [&source] { return references_page(source); });
  int forms = static_cast<int>(source.table1.size());
  for (int n = 0; n < forms; ++n) {
    // n is copied, since the loop variable has changed and gone by the time the page is made.
    files.push_back({"form/" + std::to_string(n) + ".html", [&source, n](std::string& bytes) {
                       form_page(source, form_facts(source.table1, source.truths, n), bytes);
                     }});
  }
  for (const Reference& reference : source.references) {
    files.push_back({"ref/" + reference_file_name(reference.key) + ".html",
                     [&source, &reference](std::string& bytes) {
                       bytes += reference_page(source, reference);
                     }});
  }
  // Last, since they wait for the ranking.
  files.push_back(
      {"wanted.js", [&source](std::string& bytes) { bytes += source.wanted.get().script; }});
  add("open.html", [&source] { return open_page(source); });
  return files;
}
