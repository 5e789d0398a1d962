#include "query/menu_items.h"

// Placeholder until the item is written.
Ending show_implication_status(Session&) { return Ending::menu; }
