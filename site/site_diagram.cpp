#include "site/site_diagram.h"

#include <algorithm>
#include <string_view>

#include "common/tex_text.h"
#include "kestan/form_classes.h"
#include "kestan/implication_diagram.h"
#include "site/site_escape.h"
#include "site/site_process.h"

namespace {

const char* const kHowToDraw =
    " To draw the diagram of the forms you choose, run <code>kestan export dot 2-40 --svg "
    "forms.svg</code> (any list of forms and ranges) where Graphviz is installed.";

std::string note(const std::string& text) {
  return "<p class=\"note\" id=\"diagram-note\">" + text + kHowToDraw + "</p>\n";
}

// Text for a DOT string in double quotes: valid UTF-8, its quotes and
// backslashes escaped, control characters as blanks.
std::string dot_text(std::string_view text) {
  std::string out;
  for (char c : valid_utf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out;
}

// "Form 11: NAME; form 12: NAME" for a class, the names in TeX as written.
std::string tooltip(const DiagramNode& node, const FormTexts& texts) {
  std::string text;
  for (int form : node.forms) {
    text += (text.empty() ? "Form " : "; form ") + std::to_string(form);
    const FormText* own = find_text(texts, form);
    if (own && !own->name.empty()) text += ": " + own->name;
  }
  return text;
}

std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The names of a class's forms as a reader sees them, "; " between, where
// they fit in a box: at most kMaxBoxName characters and no mathematics,
// which a box's plain text cannot render. Otherwise empty.
std::string box_name(const DiagramNode& node, const FormTexts& texts) {
  std::string names;
  for (int form : node.forms) {
    const FormText* own = find_text(texts, form);
    if (!own || own->name.empty()) continue;
    if (own->name.find('$') != std::string::npos) return "";
    std::string name = readable_tex(valid_utf8(own->name));
    if (!name.empty()) names += (names.empty() ? "" : "; ") + name;
  }
  return characters(names) <= kMaxBoxName ? names : "";
}

// The DOT text with every node a link to its form's page, its box showing
// its forms' names under their numbers where they are short.
std::string linked_dot(const Diagram& diagram, const FormTexts& texts) {
  std::string dot = diagram_dot(diagram);
  std::size_t close = dot.rfind('}');
  std::string links;
  for (const DiagramNode& node : diagram.nodes) {
    std::string id = std::to_string(node.id);
    links += "  \"" + id + "\" [URL=\"form/" + id + ".html\", tooltip=\"" +
             dot_text(tooltip(node, texts)) + "\"";
    if (std::string name = box_name(node, texts); !name.empty()) {
      std::string numbers;
      for (int form : node.forms) numbers += (numbers.empty() ? "" : " = ") + std::to_string(form);
      links += ", label=\"" + numbers + "\\n" + dot_text(name) + "\"";
    }
    links += "];\n";
  }
  return dot.substr(0, close) + links + dot.substr(close);
}

}  // namespace

std::string diagram_html(const CodeTable& table1, const FormTexts& texts,
                         const std::string& program) {
  std::vector<int> names = class_names(table1, all_forms(table1));
  std::sort(names.begin(), names.end());
  int classes = static_cast<int>(std::unique(names.begin(), names.end()) - names.begin());
  if (classes > kMaxDiagramClasses) {
    return note("The database has " + std::to_string(classes) +
                " classes of equivalent forms: too many for one diagram here (at most " +
                std::to_string(kMaxDiagramClasses) +
                "). Each form's page draws the classes around its own.");
  }
  ProcessResult drawn = run_process(
      {program, "-Tsvg"}, linked_dot(implication_diagram(table1, all_forms(table1)), texts));
  if (!drawn.started)
    return note("Graphviz's dot is not installed, so the diagram is not drawn here.");
  std::size_t svg = drawn.out.find("<svg");
  if (drawn.status != 0 || svg == std::string::npos) {
    std::string reason = drawn.err.substr(0, drawn.err.find('\n'));
    return note("Graphviz's dot could not draw the diagram" +
                (reason.empty() ? "" : ": " + html_escape(reason)) + ".");
  }
  return "<figure class=\"diagram\" id=\"diagram\">\n<div class=\"diagram-box\">\n" +
         drawn.out.substr(svg) + "</div>\n" +
         "<figcaption>Each box is a class of equivalent forms (a link to its first form's page); "
         "an "
         "arrow from one class to another says that its forms imply the other's, drawn solid where "
         "a "
         "reference gives the implication and dashed where it is derived. Arrows that follow from "
         "others are left out.</figcaption>\n</figure>\n";
}
