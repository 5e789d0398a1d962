#include "query/menu_items.h"

// Placeholder until the item is written.
Ending rd_mod(Session&) { return Ending::menu; }
