#ifndef SITE_SITE_ORDER_H_
#define SITE_SITE_ORDER_H_

// The implication order of the classes of equivalent forms as the pages
// draw it: each form's class, the classes' nearest neighbours (the
// transitive reduction of the order), and a linear extension of the order
// in which to lay table 1 out.

#include <vector>

#include "common/tables.h"
#include "kestan/implication_diagram.h"

struct SiteOrder {
  std::vector<int> class_of;  // per form, its class's smallest form
  Diagram covers;             // every class; an edge where no class lies between
  // Every form once: a class before each class it implies, the forms of a
  // class together and ascending; classes that imply more forms first, then
  // by their smallest form.
  std::vector<int> forms;
};

SiteOrder site_order(const CodeTable& table1);

#endif  // SITE_SITE_ORDER_H_
