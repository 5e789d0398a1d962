#ifndef KESTAN_MENU_IMPLICATION_STATUS_H_
#define KESTAN_MENU_IMPLICATION_STATUS_H_

#include <string>

// Item 2's sentence for the code at row n, column k ("form 2 implies form
// 5."), with its line end; empty for an entry that holds no code.
std::string status_sentence(char code, int n, int k);

#endif  // KESTAN_MENU_IMPLICATION_STATUS_H_
