#ifndef KESTAN_MENU_IMPLICATION_STATUS_H_
#define KESTAN_MENU_IMPLICATION_STATUS_H_

#include <string>

#include "kestan/menu/menu_items.h"
#include "kestan/session.h"

// Item 2's sentence for the code at row n, column k ("form 2 implies form
// 5."), with its line end; empty for an entry that holds no code.
std::string status_sentence(char code, int n, int k);

// Item 2: the code of table 1 for one implication, and what it means.
Ending show_implication_status(Session& s);

#endif  // KESTAN_MENU_IMPLICATION_STATUS_H_
