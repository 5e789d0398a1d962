#ifndef QUERY_MAIN_MENU_H_
#define QUERY_MAIN_MENU_H_

#include "query/session.h"

// Runs the main menu until item 8, or the answer 2 at a return-or-exit
// prompt, ends the program.
void run_main_menu(Session& s);

#endif  // QUERY_MAIN_MENU_H_
