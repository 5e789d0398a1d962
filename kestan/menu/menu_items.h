#ifndef KESTAN_MENU_MENU_ITEMS_H_
#define KESTAN_MENU_MENU_ITEMS_H_

// What the items of the main menu share; each item has a file and a header
// of its own beside this one.

// How a menu item ends: with its return-or-exit prompt, or straight back at
// the main menu (item 7, and an item whose typed form number failed).
enum class Ending { prompt, menu };

#endif  // KESTAN_MENU_MENU_ITEMS_H_
