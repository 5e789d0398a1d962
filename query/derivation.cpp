#include "query/menu_items.h"

// Placeholder until the item is written.
Ending explain_derivation(Session&) { return Ending::menu; }
