#ifndef KESTAN_MENU_DERIVATION_H_
#define KESTAN_MENU_DERIVATION_H_

#include "kestan/menu/menu_items.h"
#include "kestan/session.h"

// Item 6: how a derived entry of table 1 follows from entries with a
// reference, through the intermediate forms of table 2.
Ending explain_derivation(Session& s);

#endif  // KESTAN_MENU_DERIVATION_H_
