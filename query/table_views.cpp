#include "query/menu_items.h"

// Placeholder until the item is written.
Ending show_form_subset(Session&) { return Ending::menu; }
Ending show_table_block(Session&) { return Ending::menu; }
