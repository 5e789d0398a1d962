#include "kestan/main_menu.h"

#include <iterator>

#include "common/printf.h"
#include "kestan/menu/code_meanings.h"
#include "kestan/menu/derivation.h"
#include "kestan/menu/form_report.h"
#include "kestan/menu/implication_status.h"
#include "kestan/menu/model_query.h"
#include "kestan/menu/table_views.h"

namespace {

// The two forms of the return-or-exit prompt: A on one line (items 1 and
// 6), B on two lines of its own after the current line is ended.
enum class Prompt { none, a, b };

// A choice of the menu: its item and the prompt after it. The exit has no
// item.
struct MenuItem {
  Ending (*run)(Session&);
  Prompt prompt;
};

// The choices 1 to 8 in order; the last one ends the program.
constexpr MenuItem kItems[] = {
    {show_code_meanings, Prompt::a}, {show_implication_status, Prompt::b},
    {show_form_report, Prompt::b},   {show_form_subset, Prompt::b},
    {show_table_block, Prompt::b},   {explain_derivation, Prompt::a},
    {query_models, Prompt::none},    {nullptr, Prompt::none},
};
constexpr int kHighestChoice = static_cast<int>(std::size(kItems));

void show_menu(Session& s) {
  show(s, strprintf("\n\n%s\n\n%s%s\n\n%s\n%s%s\n\n%s%s\n\n%s%s\n\n%s\n%s%s\n",
                    "                MAIN MENU", "1. see the meanings of the implication codes",
                    "    type 1 <enter>",
                    "2. see what is known about the implication <form n implies form k>",
                    "   for any two form numbers n and k", "    type 2 <enter>",
                    "3. get information about a single form", "    type 3 <enter>",
                    "4. see table 1 restricted to any subset of the forms", "   type 4 <enter>",
                    "5. see a submatrix of table 1 consisting of consecutive",
                    "   rows and columns", "   type 5 <enter>"));
  show(s,
       strprintf("\n%s\n%s%s\n\n%s\n%s%s\n\n%s%s\n\n\n",
                 "6. see how an implication or non-implication follows from those",
                 "   with a reference in part V", "   type 6 <enter>",
                 "7. see the models in which a form is true and those in which", "   it is false",
                 "   type 7 <enter>", "8. exit the program", "   type 8 <enter>"));
}

// Asks until the answer is 1 (true: show the menu again) or 2 (false: end).
bool return_or_exit(Session& s, Prompt prompt) {
  for (;;) {
    if (prompt == Prompt::a) {
      show(s, strprintf("%s%s\n", "Return to main menu ---- type 1  <enter>",
                        "     Exit program ---- type 2  <enter>"));
    } else {
      show(s, strprintf("\n%s\n%s\n", "Return to main menu   type 1  <enter>",
                        "Exit program          type 2  <enter>"));
    }
    NumberAnswer response = read_number(s);
    if (response.within(1, 1)) return true;
    if (response.within(2, 2)) return false;
    show(s, strprintf("\n%s%s\n", response.text.c_str(), " is not a valid response"));
  }
}

}  // namespace

void run_main_menu(Session& s) {
  for (;;) {
    show_menu(s);
    NumberAnswer response = read_number(s);
    if (!response.within(1, kHighestChoice)) {
      show(s, strprintf("\n%s%s", response.text.c_str(), " is not a valid response"));
      continue;
    }
    const MenuItem& item = kItems[response.value - 1];
    if (item.run == nullptr) return;
    if (item.run(s) == Ending::menu || item.prompt == Prompt::none) continue;
    if (!return_or_exit(s, item.prompt)) return;
  }
}
