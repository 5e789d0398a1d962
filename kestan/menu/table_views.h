#ifndef KESTAN_MENU_TABLE_VIEWS_H_
#define KESTAN_MENU_TABLE_VIEWS_H_

#include "kestan/menu/menu_items.h"
#include "kestan/session.h"

// Items 4 and 5: table 1 restricted to a typed list of forms, and a block
// of consecutive rows and columns, page by page.

// Item 4: the typed list of forms.
Ending show_form_subset(Session& s);

// Item 5: the block of rows and columns.
Ending show_table_block(Session& s);

#endif  // KESTAN_MENU_TABLE_VIEWS_H_
