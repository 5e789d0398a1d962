/*
 * Builds the site's HTML pages and one script as strings, from a SiteSource that the functions
 * only read. A page function turns its part of the data into HTML, mostly by way of a template,
 * and has page() put the frame round it; form_page calls frame() itself and appends to the
 * caller's string. fill_template puts values in as they are, so text from the data is escaped or
 * turned into HTML beforehand. Links are relative: `root` is empty for pages at the top and "../"
 * for those in form/ and ref/.
 */
#include "site/site_pages.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/tex_text.h"
#include "site/site_data.h"
#include "site/site_escape.h"
#include "site/site_template.h"
#include "site/site_tex.h"

namespace {

using Values = std::map<std::string, std::string>;

// Forms are numbered from 0, so a table of 151 rows has 150 as its last form.
int last_of(const SiteSource& source) { return static_cast<int>(source.table1.size()) - 1; }

// The frame of page.html, filled in, before and after its content. `root`
// leads from the page's folder to the site's top ("" or "../").
struct Frame {
  std::string before;
  std::string after;
};

// Scripts run in the order of their tags: the page's own, then KaTeX if the site has it, then
// macros.js and tex.js. Without KaTeX its style sheet and script are left out, while macros.js and
// tex.js still go in. `title` is plain text and is escaped here, so a caller must not escape it
// first.
Frame frame(const SiteSource& source, const std::string& title, const std::string& root,
            const std::vector<std::string>& scripts) {
  std::vector<std::string> all = scripts;
  std::string head;
  // The mathematics is rendered after the page's own scripts have built it.
  if (!source.katex.empty()) {
    head = "<link rel=\"stylesheet\" href=\"" + root + "katex/katex.min.css\">\n";
    all.push_back("katex/katex.min.js");
  }
  all.push_back("macros.js");
  all.push_back("tex.js");
  std::string tags;
  for (const std::string& script : all) tags += "<script src=\"" + root + script + "\"></script>\n";
  Values values{{"title", html_escape(title)},
                {"root", root},
                {"head", head},
                {"last", std::to_string(last_of(source))},
                {"scripts", tags}};
  std::string_view text = site_template("page.html");
  constexpr std::string_view kContent = "{{content}}";
  // The template is cut at its marker, which it must hold, and only the two halves are filled: the
  // content does not pass through fill_template here, so braces in it are not taken for
  // placeholders.
  std::size_t at = text.find(kContent);
  return {fill_template(text.substr(0, at), values),
          fill_template(text.substr(at + kContent.size()), values)};
}

// A whole page: the frame round `content`.
std::string page(const SiteSource& source, const std::string& title, const std::string& root,
                 const std::string& content, const std::vector<std::string>& scripts) {
  Frame f = frame(source, title, root, scripts);
  return f.before + content + f.after;
}

struct Counts {
  long referenced = 0;
  long derived = 0;
  long open = 0;
};

// The entries off the fixed ones, which tabfill puts in by itself.
Counts count_entries(const CodeTable& table1) {
  Counts counts;
  int forms = static_cast<int>(table1.size());
  for (int n = 0; n < forms; ++n) {
    for (int k = 0; k < forms; ++k) {
      if (is_fixed_entry(n, k)) continue;
      char c = table1[n][k];
      counts.referenced += is_referenced(c);
      counts.derived += is_derived(c);
      counts.open += c == code::kOpen;
    }
  }
  return counts;
}

struct FormList {
  const char* key;
  const char* heading;  // HTML
  // A pointer to the member, so that one loop in form_page can draw each section from the
  // FormFacts it is given.
  const std::vector<int> FormFacts::*forms;
};

// The rows stand in the order of the sections on a form page. The table is built once, on the
// first call, and its headings go into the page unescaped.
const std::vector<FormList>& form_lists() {
  static const std::vector<FormList> lists{
      {"equivalent", "Equivalent forms", &FormFacts::equivalent},
      {"implies", "Forms it implies", &FormFacts::implies},
      {"implied_by", "Forms that imply it", &FormFacts::implied_by},
      {"not_implies_zf", "Forms it does not imply in ZF", &FormFacts::not_implies_zf},
      {"not_implies_zf0", "Forms it does not imply in ZF<sup>0</sup> (nothing known in ZF)",
       &FormFacts::not_implies_zf0},
      {"not_implied_by_zf", "Forms that do not imply it in ZF", &FormFacts::not_implied_by_zf},
      {"not_implied_by_zf0", "Forms that do not imply it in ZF<sup>0</sup> (nothing known in ZF)",
       &FormFacts::not_implied_by_zf0},
      {"open", "Open questions with it (asked, not answered)", &FormFacts::open},
      {"unknown", "Unknown pairs with it (open questions included)", &FormFacts::unknown},
  };
  return lists;
}

// The class named `name`, or null.
const DiagramNode* class_node(const SiteSource& source, int name) {
  // The nodes stand in the order of their smallest forms.
  const std::vector<DiagramNode>& nodes = source.order.covers.nodes;
  // The binary search finds the first id not below `name`, which need not be `name`: with ids 0, 3
  // and 7, a search for 5 stops at 7 and gives null. The pointer leads into `source` and lasts no
  // longer than its nodes.
  auto node = std::lower_bound(nodes.begin(), nodes.end(), name,
                               [](const DiagramNode& d, int id) { return d.id < id; });
  return node == nodes.end() || node->id != name ? nullptr : &*node;
}

// The forms of class `name` joined by " = ", each a link to its page
// (`root` leads to the site's top).
std::string class_links(const SiteSource& source, int name, const std::string& root) {
  std::string html;
  // A class goes by its smallest form, so the number of another of its forms finds no node and
  // gives an empty string.
  const DiagramNode* node = class_node(source, name);
  if (node == nullptr) return html;
  for (int form : node->forms) {
    if (!html.empty()) html += " = ";
    html += "<a href=\"" + root + "form/" + std::to_string(form) + ".html\">" +
            std::to_string(form) + "</a>";
  }
  return html;
}

// The classes next to `name` one way in the transitive reduction.
std::string nearest(const SiteSource& source, int name, bool down) {
  std::string items;
  for (const DiagramEdge& edge : source.order.covers.edges) {
    // Going down, the edges that leave `name` count and their far ends are listed; going up, those
    // that arrive. With edges 1 to 3 and 3 to 7, class 3 gets 7 down and 1 up.
    if ((down ? edge.from : edge.to) != name) continue;
    items += "<li>" + class_links(source, down ? edge.to : edge.from, "../") + "</li>\n";
  }
  if (items.empty()) return "<p class=\"none\">None.</p>\n";
  return std::string("<ul class=\"classes\" data-nearest=\"") + (down ? "implies" : "implied_by") +
         "\">\n" + items + "</ul>\n";
}

std::string none() { return "<p class=\"none\">None.</p>\n"; }

// The form's words as the search box matches them: its number, then the
// words of its name and statement, each once, between blanks.
std::string form_words(int form, const FormText* text) {
  std::string words = std::to_string(form);
  if (text == nullptr) return words;
  std::vector<std::string> all = tex_words(text->name);
  std::vector<std::string> more = tex_words(text->statement);
  all.insert(all.end(), more.begin(), more.end());
  // unique drops only equal neighbours, so the words are sorted first. The number stays in front,
  // outside the sort: form 8 with the words "set choice" and "choice axiom" gives "8 axiom choice
  // set".
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  for (const std::string& word : all) words += " " + word;
  return words;
}

// The name and statement of a form page, each with its TeX as written.
std::string form_texts_html(const SiteSource& source, int form) {
  // A form without a text gives an empty string, and an empty name or statement gets no element.
  const FormText* text = find_text(source.forms, form);
  if (text == nullptr) return "";
  std::string html;
  if (!text->name.empty()) {
    html += "<p class=\"form-name\" data-tex=\"" + html_escape(text->name) + "\">" +
            tex_html(text->name) + "</p>\n";
  }
  if (!text->statement.empty()) {
    html += "<div class=\"form-statement\" data-tex=\"" + html_escape(text->statement) + "\">" +
            tex_html(text->statement) + "</div>\n";
  }
  return html;
}

// The forms of class `name` as the index lists them: each a link to its
// page holding the form's words for the search box, followed by its name.
std::string named_class_links(const SiteSource& source, int name) {
  std::string html;
  const DiagramNode* node = class_node(source, name);
  if (node == nullptr) return html;
  for (int form : node->forms) {
    const FormText* text = find_text(source.forms, form);
    std::string number = std::to_string(form);
    if (!html.empty()) html += " = ";
    // The index lies at the top of the site, so the links need no root. The words sit in an
    // attribute and are escaped for it.
    html += "<a data-form=\"" + number + "\" data-words=\"" + html_escape(form_words(form, text)) +
            "\" href=\"form/" + number + ".html\">" + number + "</a>";
    if (text && !text->name.empty()) {
      html += " <span class=\"form-name\" data-tex=\"" + html_escape(text->name) + "\">" +
              tex_html(text->name) + "</span>";
    }
  }
  return html;
}

// Each model's index in file order, by its name; the first of equal names.
int model_index(const SiteSource& source, const std::string& name) {
  auto found = source.model_indices.find(name);
  return found == source.model_indices.end() ? -1 : found->second;
}

std::string model_list(const SiteSource& source, const char* key, const char* heading,
                       const std::vector<std::string>& names) {
  std::string html = "<section>\n<h2>" + std::string(heading) + "</h2>\n";
  if (names.empty()) return html + none() + "</section>\n";
  html += "<ul class=\"numbers\" data-list=\"" + std::string(key) + "\">\n";
  for (const std::string& name : names) {
    // The number has to match the ids that models_page gives its sections, which count from 0 in
    // the order of source.models.
    html += "<li><a href=\"../models.html#model-" + std::to_string(model_index(source, name)) +
            "\">" + math_html(name) + "</a></li>\n";
  }
  return html + "</ul>\n</section>\n";
}

std::string form_links(const std::vector<int>& forms, const std::string& root) {
  if (forms.empty()) return "<span class=\"none\">none</span>";
  std::string html;
  for (int form : forms) {
    if (!html.empty()) html += ", ";
    html += "<a href=\"" + root + "form/" + std::to_string(form) + ".html\">" +
            std::to_string(form) + "</a>";
  }
  return html;
}

}  // namespace

std::string index_page(const SiteSource& source) {
  int last = last_of(source);
  Counts counts = count_entries(source.table1);
  // The classes in the order of the table picture: each before the
  // classes it implies, so the strongest first; each form with its name
  // and the words the search box looks for.
  std::string classes;
  for (int form : source.order.forms) {
    int name = source.order.class_of[static_cast<std::size_t>(form)];
    // Only the smallest form of a class writes an item, and that item holds the whole class: with
    // forms 1 and 8 in one class, 1 writes both links and 8 is passed over.
    if (name != form) continue;
    classes += "<li data-class=\"" + std::to_string(name) + "\">" +
               named_class_links(source, name) + "</li>\n";
  }
  // source.diagram is HTML already and goes in unescaped, as does the list of classes built above.
  std::string content = fill_template(
      site_template("index.html"), {{"forms", std::to_string(last + 1)},
                                    {"last", std::to_string(last)},
                                    {"classes", std::to_string(source.order.covers.nodes.size())},
                                    {"referenced", std::to_string(counts.referenced)},
                                    {"derived", std::to_string(counts.derived)},
                                    {"open", std::to_string(counts.open)},
                                    {"models", std::to_string(source.models.size())},
                                    {"diagram", source.diagram},
                                    {"forms_list", classes}});
  return page(source, "Forms", "", content, {"search.js", "zoom.js"});
}

// Appends the page to `out` without clearing it, so `out` must be empty for the result to be one
// page. The pieces go out in page order: frame, the template up to its marker, the lists, the
// models, the rest of the template, the end of the frame.
void form_page(const SiteSource& source, const FormFacts& facts, std::string& out) {
  std::string number = std::to_string(facts.form);
  Frame f = frame(source, "Form " + number, "../", {"data.js", "form.js", "zoom.js"});
  int name = source.order.class_of[static_cast<std::size_t>(facts.form)];
  std::string_view text = site_template("form.html");
  constexpr std::string_view kLists = "{{lists}}";
  std::size_t at = text.find(kLists);
  out += f.before;
  out += fill_template(text.substr(0, at), {{"form", number},
                                            {"texts", form_texts_html(source, facts.form)},
                                            {"class", class_links(source, name, "../")},
                                            {"implies_directly", nearest(source, name, true)},
                                            {"implied_directly", nearest(source, name, false)}});
  for (const FormList& list : form_lists()) {
    // The outer brackets are needed: .* binds more loosely than a call, so size() would otherwise
    // go to the pointer to member.
    std::size_t count = (facts.*(list.forms)).size();
    out += "<section>\n<h2>" + std::string(list.heading) + " <span class=\"count\">(" +
           std::to_string(count) + ")</span></h2>\n";
    if (count == 0) {
      out += none();
    } else {
      // The list is written without items: data-list says which one it is and data-count how many
      // forms belong in it.
      out += "<ul class=\"numbers\" data-list=\"" + std::string(list.key) + "\" data-count=\"" +
             std::to_string(count) + "\"></ul>\n";
    }
    out += "</section>\n";
  }
  // A missing model file is told apart from one in which no model settles the form: the second
  // gives "None." under both headings.
  if (source.model_file.empty()) {
    out += "<section>\n<h2>Models</h2>\n<p>The data folder held no model file.</p>\n</section>\n";
  } else {
    out += model_list(source, "true_in", "Models in which it is true", facts.true_in);
    out += model_list(source, "false_in", "Models in which it is false", facts.false_in);
  }
  out += fill_template(text.substr(at + kLists.size()), {{"form", number}});
  out += f.after;
}

std::string models_page(const SiteSource& source) {
  std::string models;
  if (source.model_file.empty())
    models = "<p>The data folder held no model file (models.tex or models.dat).</p>\n";
  int forms = static_cast<int>(source.table1.size());
  // `truths` must run parallel to `models`, with one flag per form. The stated lists come from the
  // entry itself, the others from `truths`; a form flagged neither way appears in neither of
  // those.
  for (std::size_t i = 0; i < source.models.size(); ++i) {
    std::vector<int> true_forms, false_forms;
    for (int f = 0; f < forms; ++f) {
      if (source.truths[i].true_forms[f]) true_forms.push_back(f);
      if (source.truths[i].false_forms[f]) false_forms.push_back(f);
    }
    const ModelEntry& entry = source.models[i];
    std::vector<int> listed_true(entry.true_forms.begin(), entry.true_forms.end());
    std::vector<int> listed_false(entry.false_forms.begin(), entry.false_forms.end());
    models += "<section id=\"model-" + std::to_string(i) + "\" data-model=\"" +
              html_escape(model_name(entry)) + "\">\n<h2>" + math_html(model_name(entry)) +
              "</h2>\n<dl>\n" + "<dt>Stated true</dt><dd>" + form_links(listed_true, "") +
              "</dd>\n" + "<dt>Stated false</dt><dd>" + form_links(listed_false, "") + "</dd>\n" +
              "<dt>True</dt><dd data-list=\"true\">" + form_links(true_forms, "") + "</dd>\n" +
              "<dt>False</dt><dd data-list=\"false\">" + form_links(false_forms, "") + "</dd>\n" +
              "</dl>\n</section>\n";
  }
  std::string content =
      fill_template(site_template("models.html"),
                    {{"model_file", html_escape(source.model_file)}, {"models", models}});
  return page(source, "Models", "", content, {});
}

std::string pair_page(const SiteSource& source) {
  // The template goes in as it stands, without fill_template. The pair is not known here: the
  // links of reference_page carry it as n and k in the query.
  return page(source, "Does one form imply another?", "", std::string(site_template("pair.html")),
              {"data.js", "pair.js"});
}

std::string table_page(const SiteSource& source) {
  std::string legend;
  // The legend follows code_styles(), so a code added there gets its item without a change here.
  for (const CodeStyle& style : code_styles()) {
    legend += std::string("<li><span class=\"swatch\" style=\"background:") + style.colour +
              "\"></span>" + style.code + ": " + html_escape(style.name) + "</li>\n";
  }
  std::string content = fill_template(
      site_template("table.html"), {{"last", std::to_string(last_of(source))}, {"legend", legend}});
  return page(source, "Table 1", "", content, {"data.js", "table.js"});
}

std::string open_page(const SiteSource& source) {
  // This counts pairs of classes, not the single table entries that the index page counts as open.
  std::size_t pairs = source.wanted.get().pairs;
  std::string shown = pairs == 0
                          ? "No pair of classes is unknown."
                          : "There are " + std::to_string(pairs) + " unknown pairs of classes.";
  std::string content = fill_template(
      site_template("open.html"), {{"shown", shown}, {"last", std::to_string(last_of(source))}});
  return page(source, "Most wanted", "", content, {"data.js", "wanted.js", "open.js"});
}

std::string references_page(const SiteSource& source) {
  std::string list;
  for (const Reference& reference : source.references) {
    list += "<li data-key=\"" + html_escape(reference.key) + "\"><a href=\"ref/" +
            reference_file_name(reference.key) + ".html\">" + tex_html(reference.key) + "</a> (" +
            std::to_string(reference.entries.size()) +
            (reference.entries.size() == 1 ? " entry" : " entries") + ")</li>\n";
  }
  std::string content = "<h1>References</h1>\n";
  if (source.references.empty()) {
    content += "<p>No entry line of rfb1.tex cites a reference with \\ref{...}.</p>\n";
  } else {
    content +=
        "<p>Every reference that the entry lines of rfb1.tex cite, with the entries it "
        "gives.</p>\n<ul id=\"references\">\n" +
        list + "</ul>\n";
  }
  return page(source, "References", "", content, {});
}

std::string reference_page(const SiteSource& source, const Reference& reference) {
  std::string entries;
  for (const CitedEntry& e : reference.entries) {
    std::string n = std::to_string(e.n), k = std::to_string(e.k);
    std::string code(1, e.code);
    std::string line = std::to_string(e.line);
    // The page lies in ref/, so the link climbs one folder to pair.html; for entry 3,7 the browser
    // reads the query as n=3 and k=7.
    entries += "<li data-n=\"" + n + "\" data-k=\"" + k + "\" data-code=\"" + html_escape(code) +
               "\" data-line=\"" + line + "\"><a href=\"../pair.html?n=" + n + "&amp;k=" + k +
               "\">" + n + "," + k + "</a> code " + html_escape(code) + ", rfb1.tex:" + line +
               "</li>\n";
  }
  std::string content = "<h1 data-key=\"" + html_escape(reference.key) + "\">" +
                        tex_html(reference.key) +
                        "</h1>\n<p>The entries of rfb1.tex that cite it, each a link to its "
                        "explanation.</p>\n<ul id=\"entries\">\n" +
                        entries + "</ul>\n";
  // frame() escapes the title, so markup from tex_html would show there as tags; the key is made
  // readable as plain text instead.
  return page(source, readable_tex(valid_utf8(reference.key)), "../", content, {});
}

std::string macros_script(const SiteSource& source) {
  std::string script =
      "// Written by kestan site: the macros of forms.tex's preamble, for KaTeX.\n"
      "window.KESTAN_MACROS = {";
  // The separator is written before each macro and changes after the first, so no comma trails the
  // last. With no macros the object is empty but still assigned.
  const char* between = "\n";
  for (const auto& [name, body] : source.macros) {
    script += between + script_string(name) + ": " + script_string(body);
    between = ",\n";
  }
  return script + "\n};\n";
}
