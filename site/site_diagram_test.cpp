/*
 * Checks the note that stands in for the diagram when there are too many classes, when the program
 * does not exist and when it fails. Each case builds its table in memory and compares the whole
 * HTML, so a change of wording or markup in the note shows up here.
 */
#include "site/site_diagram.h"

#include <gtest/gtest.h>

#include "common/implication_graph.h"

namespace {

// Forms 0 to `last` with only the fixed entries: each form a class of its own.
CodeTable fixed_entries_only(int last) {
  CodeTable table1(last + 1, std::vector<char>(last + 1, '0'));
  for (int n = 0; n <= last; ++n) {
    for (int k = 0; k <= last; ++k) {
      if (is_fixed_entry(n, k)) table1[n][k] = '1';
    }
  }
  return table1;
}

const std::string kHowToDraw =
    " To draw the diagram of the forms you choose, run <code>kestan export dot 2-40 --svg "
    "forms.svg</code> (any "
    "list of forms and ranges) where Graphviz is installed.</p>\n";

TEST(SiteDiagram, GivesANoteWhereTheDiagramCannotBeDrawn) {
  struct Case {
    int last;
    std::string program;
    std::string note;
  };
  // Forms run from 0, so a `last` of 150 gives 151 classes, one over kMaxDiagramClasses. The
  // command "false" exists but exits with a failure.
  for (const Case& c : std::vector<Case>{
           {150, "dot",
            "The database has 151 classes of equivalent forms: too many for one diagram here (at "
            "most 150). Each form's page draws the classes around its own."},
           {5, "kestan-test-no-such-program",
            "Graphviz's dot is not installed, so the diagram is not drawn here."},
           {5, "false", "Graphviz's dot could not draw the diagram."},
       }) {
    EXPECT_EQ(diagram_html(fixed_entries_only(c.last), {}, c.program),
              "<p class=\"note\" id=\"diagram-note\">" + c.note + kHowToDraw)
        << c.program;
  }
}

}  // namespace
