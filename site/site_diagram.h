#ifndef SITE_SITE_DIAGRAM_H_
#define SITE_SITE_DIAGRAM_H_

// The index page's implication diagram: kestan export dot's diagram of all
// forms drawn as SVG by Graphviz's dot, each class a link to the page of
// its smallest form; or, where it cannot be drawn, a note in its place.

#include <cstddef>
#include <string>

#include "common/tables.h"
#include "kestan/form_texts.h"

// More classes than this make a diagram no one reads on one page.
constexpr int kMaxDiagramClasses = 150;

// The longest readable name, in characters, that a box shows under its
// forms' numbers; a longer one is left to the tooltip.
constexpr std::size_t kMaxBoxName = 24;

// HTML for the diagram's place on the index, each box's tooltip naming its
// forms with the names `texts` gives them, and the box itself where the
// names are short. `program` is Graphviz's dot,
// looked up on the PATH.
std::string diagram_html(const CodeTable& table1, const FormTexts& texts = {},
                         const std::string& program = "dot");

#endif  // SITE_SITE_DIAGRAM_H_
