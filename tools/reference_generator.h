#ifndef TOOLS_REFERENCE_GENERATOR_H_
#define TOOLS_REFERENCE_GENERATOR_H_

#include <cstdint>
#include <string>
#include <vector>

#include "common/tables.h"

// Random reference files drawn from a hidden order of the forms: a preorder
// in which form 0 is implied by every form, form 1 implies every form, and
// forms of one class imply one another. The classes (those of forms 0 and 1
// included) are ordered by implications between them in one of three
// shapes.
enum class OrderShape {
  sparse,   // each class implies at most two classes further down
  layered,  // classes in layers; a class implies many of the next layer
  chain,    // the classes in one line, each implying the next
};

struct ReferenceOptions {
  int last = 30;  // largest form number, 1 to 999 (at least 4 with contradictions)
  OrderShape shape = OrderShape::sparse;
  double equivalent = 0.0;        // share of the forms that join the class of a smaller form
  int layers = 4;                 // layered: number of layers between form 1 and form 0
  double layer_density = 0.3;     // layered: chance that a class implies one of the next layer
  double listed = 1.0;            // share of the order's edges written as "1" lines
  double shortcuts = 0.0;         // further "1" lines for implied pairs, per form
  double non_implications = 1.0;  // "3" and "5" lines, per form
  double open_questions = 0.2;    // "7" lines, per form
  // Lines that leave no code in the table, per form: digits that are not
  // referenced codes, and referenced codes for pairs of column 0, row 1 or
  // the diagonal, which the fixed entries replace.
  double ignored = 0.1;
  // Non-implications put where the file's implications lead, each of which
  // makes the file contradict itself.
  int contradictions = 0;
  uint64_t seed = 1;
};

struct GeneratedReference {
  // The rfb1.tex text: entry lines ("\+n k code" in several TeX styles)
  // among lines of TeX prose, CR LF line ends. No pair is given twice with
  // different codes, so reading it prints no duplicate report.
  std::string text;
  // Table 1 as the reading leaves it with the fixed entries put in: what the
  // closure sweep starts from.
  CodeTable table1;
  // The hidden order: order[x][y] when form x implies form y. Without
  // contradictions, "3" and "5" stand only where it has no implication and
  // every "1" only where it has one.
  std::vector<std::vector<bool>> order;
};

GeneratedReference generate_reference(const ReferenceOptions& options);

#endif  // TOOLS_REFERENCE_GENERATOR_H_
