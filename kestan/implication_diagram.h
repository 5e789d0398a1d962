#ifndef KESTAN_IMPLICATION_DIAGRAM_H_
#define KESTAN_IMPLICATION_DIAGRAM_H_

// The implication diagram of chosen forms: one node per class of equivalent
// chosen forms, an edge from class a to class b for each implication that
// no other chosen class lies between (the transitive reduction of the
// implications among the classes).

#include <string>
#include <vector>

#include "common/tables.h"

struct DiagramNode {
  int id = 0;              // the smallest chosen form of the class
  std::vector<int> forms;  // the chosen forms of the class, ascending
};

struct DiagramEdge {
  int from = 0;  // node ids: form `from` implies form `to`
  int to = 0;
  bool referenced = false;  // some pair of members holds a referenced "1"
};

struct Diagram {
  std::vector<DiagramNode> nodes;  // by id
  std::vector<DiagramEdge> edges;  // by from, then to
};

// `chosen`: distinct forms of the table, ascending.
Diagram implication_diagram(const CodeTable& table1, const std::vector<int>& chosen);

// The diagram for Graphviz: each node's id in quotes with its forms joined
// by " = " as the label, edges solid where referenced and dashed otherwise.
std::string diagram_dot(const Diagram& diagram);

#endif  // KESTAN_IMPLICATION_DIAGRAM_H_
