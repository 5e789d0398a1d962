#include "query/kestan.h"

#include "query/copy_file_dialogue.h"
#include "query/main_menu.h"
#include "query/session.h"
#include "query/table_loading.h"

int run_kestan(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  Session s(in, screen, folder);
  if (!load_tables(s)) return 1;
  try {
    choose_copy_file(s);
    run_main_menu(s);
  } catch (const InputEnded&) {
    // The input has ended at a prompt: the program ends as at item 8.
  }
  close_copy_file(s);
  return 1;
}
