#ifndef KESTAN_MENU_FORM_REPORT_H_
#define KESTAN_MENU_FORM_REPORT_H_

#include "kestan/menu/menu_items.h"
#include "kestan/session.h"

// Item 3: everything table 1 says about one form, in six lists.
Ending show_form_report(Session& s);

#endif  // KESTAN_MENU_FORM_REPORT_H_
