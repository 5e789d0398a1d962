#ifndef KESTAN_MENU_CODE_MEANINGS_H_
#define KESTAN_MENU_CODE_MEANINGS_H_

#include "kestan/menu/menu_items.h"
#include "kestan/session.h"

// Item 1: what each implication code of table 1 means, on the screen only.
Ending show_code_meanings(Session& s);

#endif  // KESTAN_MENU_CODE_MEANINGS_H_
