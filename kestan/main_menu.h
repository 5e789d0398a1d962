#ifndef KESTAN_MAIN_MENU_H_
#define KESTAN_MAIN_MENU_H_

#include "kestan/session.h"

// Runs the main menu until item 8, or the answer 2 at a return-or-exit
// prompt, ends the program.
void run_main_menu(Session& s);

#endif  // KESTAN_MAIN_MENU_H_
