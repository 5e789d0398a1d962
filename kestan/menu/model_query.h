#ifndef KESTAN_MENU_MODEL_QUERY_H_
#define KESTAN_MENU_MODEL_QUERY_H_

#include "kestan/menu/menu_items.h"
#include "kestan/session.h"

// Item 7: the models in which typed forms are true and others false; it
// ends straight back at the main menu.
Ending query_models(Session& s);

#endif  // KESTAN_MENU_MODEL_QUERY_H_
