#include "query/menu_items.h"

// Placeholder until the item is written.
Ending show_form_report(Session&) { return Ending::menu; }
