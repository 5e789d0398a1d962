#ifndef KESTAN_MENU_MENU_ITEMS_H_
#define KESTAN_MENU_MENU_ITEMS_H_

#include "kestan/session.h"

// How a menu item ends: with its return-or-exit prompt, or straight back at
// the main menu (item 7, and an item whose typed form number failed).
enum class Ending { prompt, menu };

// The items of the main menu, each in a file of its own.
Ending show_code_meanings(Session& s);       // 1
Ending show_implication_status(Session& s);  // 2
Ending show_form_report(Session& s);         // 3
Ending show_form_subset(Session& s);         // 4
Ending show_table_block(Session& s);         // 5
Ending explain_derivation(Session& s);       // 6
Ending query_models(Session& s);             // 7

#endif  // KESTAN_MENU_MENU_ITEMS_H_
