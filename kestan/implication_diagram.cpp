/*
 * Draws the implications among chosen forms as a graph with as few arrows as needed. Equivalent
 * forms are merged into one node, so no cycles remain, and bit rows of what each class implies and
 * is implied by show which arrows follow from others. diagram_dot then writes the result as
 * Graphviz text.
 */
#include "kestan/implication_diagram.h"

#include <cstdint>
#include <map>

#include "common/codes.h"
#include "kestan/form_classes.h"

namespace {

// A set of class indices as 64-bit words.
class BitRow {
 public:
  // Rounds up to whole words: 65 classes take (65 + 63) / 64 = 2.
  explicit BitRow(size_t size) : words_((size + 63) / 64, 0) {}
  // The one must be 64 bits wide, since shifts go up to 63. Index 70 is bit 6 of word 1.
  void set(size_t i) { words_[i / 64] |= uint64_t{1} << (i % 64); }
  bool test(size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }
  // Both rows must have been made for the same size.
  bool meets(const BitRow& other) const {
    for (size_t w = 0; w < words_.size(); ++w) {
      if (words_[w] & other.words_[w]) return true;
    }
    return false;
  }

 private:
  std::vector<uint64_t> words_;
};

std::vector<DiagramNode> classes_of(const CodeTable& table1, const std::vector<int>& chosen) {
  std::vector<int> names = class_names(table1, chosen);
  // The map's order makes the nodes ascend by their smallest form.
  std::map<int, DiagramNode> by_name;
  for (size_t i = 0; i < chosen.size(); ++i) {
    DiagramNode& node = by_name[names[i]];
    node.id = names[i];
    node.forms.push_back(chosen[i]);
  }
  std::vector<DiagramNode> nodes;
  for (auto& [name, node] : by_name) nodes.push_back(std::move(node));
  return nodes;
}

// One "1" between any two members is enough, not necessarily between the smallest forms.
bool referenced_between(const CodeTable& table1, const DiagramNode& a, const DiagramNode& b) {
  for (int x : a.forms) {
    for (int y : b.forms) {
      if (table1[x][y] == code::kImplies) return true;
    }
  }
  return false;
}

}  // namespace

Diagram implication_diagram(const CodeTable& table1, const std::vector<int>& chosen) {
  Diagram d;
  d.nodes = classes_of(table1, chosen);
  size_t count = d.nodes.size();
  // below[i]: the classes that class i implies; above[j]: those implying j.
  std::vector<BitRow> below(count, BitRow(count)), above(count, BitRow(count));
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0; j < count; ++j) {
      // The smallest form speaks for its whole class.
      if (i != j && implies(table1, d.nodes[i].id, d.nodes[j].id)) {
        below[i].set(j);
        above[j].set(i);
      }
    }
  }
  // If 2 -> 3 -> 5, then below[2] is {3, 5} and above[5] is {2, 3}; they meet in 3, so 2 -> 5 gets
  // no arrow.
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0; j < count; ++j) {
      // Neither i nor j is in both rows, so any class met lies between them.
      if (!below[i].test(j) || below[i].meets(above[j])) continue;
      d.edges.push_back(
          {d.nodes[i].id, d.nodes[j].id, referenced_between(table1, d.nodes[i], d.nodes[j])});
    }
  }
  return d;
}

// A class of 2 and 7 is labelled "2 = 7"; an arrow resting only on derived entries is dashed.
std::string diagram_dot(const Diagram& diagram) {
  std::string dot = "digraph implications {\n  node [shape=box];\n";
  for (const DiagramNode& node : diagram.nodes) {
    std::string label;
    for (int form : node.forms) label += (label.empty() ? "" : " = ") + std::to_string(form);
    dot += "  \"" + std::to_string(node.id) + "\" [label=\"" + label + "\"];\n";
  }
  for (const DiagramEdge& edge : diagram.edges) {
    dot += "  \"" + std::to_string(edge.from) + "\" -> \"" + std::to_string(edge.to) + "\"" +
           (edge.referenced ? ";\n" : " [style=dashed];\n");
  }
  return dot + "}\n";
}
