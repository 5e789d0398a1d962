#ifndef SITE_SVG_DRAWING_H_
#define SITE_SVG_DRAWING_H_

// Draws a DOT graph as SVG with Graphviz's dot, run directly with an
// argument vector (no shell sees the file names).

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

// Writes `svg` from `dot_text`. False after a message on `err` when the
// program cannot be run (not installed, say) or fails. `program` is looked
// up on PATH.
bool draw_svg(std::string_view dot_text, const std::filesystem::path& svg, std::ostream& err,
              const std::string& program = "dot");

#endif  // SITE_SVG_DRAWING_H_
