#include "site/site_pages.h"

#include <charconv>
#include <map>
#include <string_view>

#include "common/codes.h"
#include "common/implication_graph.h"
#include "kestan/model_matching.h"
#include "site/site_data.h"
#include "site/site_escape.h"
#include "site/site_template.h"

namespace {

using Values = std::map<std::string, std::string>;

int last_of(const SiteSource& source) { return static_cast<int>(source.table1.size()) - 1; }

// The frame of page.html, filled in, before and after its content. `root`
// leads from the page's folder to the site's top ("" or "../").
struct Frame {
  std::string before;
  std::string after;
};

Frame frame(const SiteSource& source, const std::string& title, const std::string& root,
            const std::vector<std::string>& scripts) {
  std::string tags;
  for (const std::string& script : scripts)
    tags += "<script src=\"" + root + script + "\"></script>\n";
  Values values{{"title", html_escape(title)},
                {"root", root},
                {"last", std::to_string(last_of(source))},
                {"scripts", tags}};
  std::string_view text = site_template("page.html");
  constexpr std::string_view kContent = "{{content}}";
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

void append_number(std::string& out, int n) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void append_pair_href(std::string& out, std::string_view root, int n, int k) {
  out += root;
  out += "pair.html?n=";
  append_number(out, n);
  out += "&amp;k=";
  append_number(out, k);
}

std::string pair_href(const std::string& root, int n, int k) {
  std::string href;
  append_pair_href(href, root, n, k);
  return href;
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

// Which pair of N and K a list speaks of.
enum class Direction { outward, inward, unknown_ways, open_ways };

struct FormList {
  const char* key;
  const char* heading;  // HTML
  const std::vector<int> FormFacts::*forms;
  Direction direction;
};

const std::vector<FormList>& form_lists() {
  static const std::vector<FormList> lists{
      {"equivalent", "Equivalent forms", &FormFacts::equivalent, Direction::outward},
      {"implies", "Forms it implies", &FormFacts::implies, Direction::outward},
      {"implied_by", "Forms that imply it", &FormFacts::implied_by, Direction::inward},
      {"not_implies_zf", "Forms it does not imply in ZF", &FormFacts::not_implies_zf,
       Direction::outward},
      {"not_implies_zf0", "Forms it does not imply in ZF<sup>0</sup> (nothing known in ZF)",
       &FormFacts::not_implies_zf0, Direction::outward},
      {"not_implied_by_zf", "Forms that do not imply it in ZF", &FormFacts::not_implied_by_zf,
       Direction::inward},
      {"not_implied_by_zf0", "Forms that do not imply it in ZF<sup>0</sup> (nothing known in ZF)",
       &FormFacts::not_implied_by_zf0, Direction::inward},
      {"open", "Open questions with it (asked, not answered)", &FormFacts::open,
       Direction::open_ways},
      {"unknown", "Unknown pairs with it (open questions included)", &FormFacts::unknown,
       Direction::unknown_ways},
  };
  return lists;
}

// One form of a list: a link to its page, then to the pair view of each
// pair the list speaks of ("why", or "n→k" where both ways may be meant).
void append_list_item(std::string& out, const CodeTable& table1, int n, int k,
                      Direction direction) {
  out += "<li><a href=\"";
  append_number(out, k);
  out += ".html\">";
  append_number(out, k);
  out += "</a>";
  auto why = [&](int from, int to, bool named) {
    out += " <a href=\"";
    append_pair_href(out, "../", from, to);
    out += "\">";
    if (named) {
      append_number(out, from);
      out += "&rarr;";
      append_number(out, to);
    } else {
      out += "why";
    }
    out += "</a>";
  };
  switch (direction) {
    case Direction::outward:
      why(n, k, false);
      break;
    case Direction::inward:
      why(k, n, false);
      break;
    case Direction::unknown_ways:
    case Direction::open_ways: {
      auto counts = [&](char c) {
        return direction == Direction::open_ways ? c == code::kOpen : is_unknown(c);
      };
      if (counts(table1[n][k])) why(n, k, true);
      if (counts(table1[k][n])) why(k, n, true);
      break;
    }
  }
  out += "</li>\n";
}

std::string none() { return "<p class=\"none\">None.</p>\n"; }

// Each model's index in file order, by its name; the first of equal names.
int model_index(const SiteSource& source, const std::string& name) {
  for (std::size_t i = 0; i < source.models.size(); ++i) {
    if (model_name(source.models[i]) == name) return static_cast<int>(i);
  }
  return -1;
}

std::string model_list(const SiteSource& source, const char* key, const char* heading,
                       const std::vector<std::string>& names) {
  std::string html = "<section>\n<h2>" + std::string(heading) + "</h2>\n";
  if (names.empty()) return html + none() + "</section>\n";
  html += "<ul class=\"numbers\" data-list=\"" + std::string(key) + "\">\n";
  for (const std::string& name : names) {
    html += "<li><a href=\"../models.html#model-" + std::to_string(model_index(source, name)) +
            "\">" + html_escape(name) + "</a></li>\n";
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
  std::string forms;
  for (int n = 0; n <= last; ++n) {
    std::string number = std::to_string(n);
    forms += "<li data-form=\"" + number + "\"><a href=\"form/" + number + ".html\">Form " +
             number + "</a></li>\n";
  }
  std::string content =
      fill_template(site_template("index.html"), {{"forms", std::to_string(last + 1)},
                                                  {"last", std::to_string(last)},
                                                  {"referenced", std::to_string(counts.referenced)},
                                                  {"derived", std::to_string(counts.derived)},
                                                  {"open", std::to_string(counts.open)},
                                                  {"models", std::to_string(source.models.size())},
                                                  {"diagram", source.diagram},
                                                  {"forms_list", forms}});
  return page(source, "Forms", "", content, {"search.js"});
}

void form_page(const SiteSource& source, const FormFacts& facts, std::string& out) {
  std::string number = std::to_string(facts.form);
  Frame f = frame(source, "Form " + number, "../", {});
  std::string_view text = site_template("form.html");
  constexpr std::string_view kLists = "{{lists}}";
  std::size_t at = text.find(kLists);
  out += f.before;
  out += fill_template(text.substr(0, at), {{"form", number}});
  for (const FormList& list : form_lists()) {
    const std::vector<int>& forms = facts.*(list.forms);
    out += "<section>\n<h2>" + std::string(list.heading) + "</h2>\n";
    if (forms.empty()) {
      out += none();
    } else {
      out += "<ul class=\"numbers\" data-list=\"" + std::string(list.key) + "\">\n";
      for (int k : forms) append_list_item(out, source.table1, facts.form, k, list.direction);
      out += "</ul>\n";
    }
    out += "</section>\n";
  }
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
  for (std::size_t i = 0; i < source.models.size(); ++i) {
    ModelEntry reduced = source.models[i];
    reduce_entry(source.table1, reduced);
    std::vector<int> true_forms, false_forms;
    for (int f = 0; f < forms; ++f) {
      Forms one{static_cast<int16_t>(f)};
      if (matches(source.table1, reduced, one, {})) true_forms.push_back(f);
      if (matches(source.table1, reduced, {}, one)) false_forms.push_back(f);
    }
    const ModelEntry& entry = source.models[i];
    std::vector<int> listed_true(entry.true_forms.begin(), entry.true_forms.end());
    std::vector<int> listed_false(entry.false_forms.begin(), entry.false_forms.end());
    models += "<section id=\"model-" + std::to_string(i) + "\" data-model=\"" +
              html_escape(model_name(entry)) + "\">\n<h2>" + html_escape(model_name(entry)) +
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
  return page(source, "Does one form imply another?", "", std::string(site_template("pair.html")),
              {"data.js", "pair.js"});
}

std::string table_page(const SiteSource& source) {
  std::string legend;
  for (const CodeStyle& style : code_styles()) {
    legend += std::string("<li><span class=\"swatch\" style=\"background:") + style.colour +
              "\"></span>" + style.code + ": " + html_escape(style.name) + "</li>\n";
  }
  std::string content = fill_template(
      site_template("table.html"), {{"last", std::to_string(last_of(source))}, {"legend", legend}});
  return page(source, "Table 1", "", content, {"data.js", "table.js"});
}

std::string open_page(const SiteSource& source) {
  std::string rows;
  int rank = 0;
  for (const WantedPair& pair : source.wanted) {
    std::string x = std::to_string(pair.n), y = std::to_string(pair.k);
    rows += "<tr data-n=\"" + x + "\" data-k=\"" + y + "\"><td>" + std::to_string(++rank) +
            "</td><td><a href=\"form/" + x + ".html\">" + x + "</a></td><td><a href=\"form/" + y +
            ".html\">" + y + "</a></td><td>" + std::to_string(pair.if_implies) + "</td><td>" +
            std::to_string(pair.if_not) + "</td><td>" + (pair.asked ? "yes" : "no") +
            "</td><td><a href=\"" + pair_href("", pair.n, pair.k) + "\">" + x + "&rarr;" + y +
            "</a></td></tr>\n";
  }
  std::string shown = source.unknown_pairs == 0
                          ? "No pair of classes is unknown."
                          : "The " + std::to_string(source.wanted.size()) + " most wanted of " +
                                std::to_string(source.unknown_pairs) + " unknown pairs of classes.";
  std::string content =
      fill_template(site_template("open.html"), {{"shown", shown}, {"rows", rows}});
  return page(source, "Most wanted", "", content, {});
}
