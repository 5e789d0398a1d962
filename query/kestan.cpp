#include "query/kestan.h"

#include <optional>

#include "common/pair_replacement.h"

#include "query/copy_file_dialogue.h"
#include "query/main_menu.h"
#include "query/session.h"
#include "query/table_loading.h"

int run_kestan(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  Session s(in, screen, folder);
  {
    // book1 and book2 are read as one pair: no replacement runs meanwhile.
    std::optional<FolderLock> lock = lock_pair_for_reading(folder, screen);
    if (!lock || !load_tables(s)) return 1;
  }
  try {
    choose_copy_file(s);
    run_main_menu(s);
  } catch (const InputEnded&) {
    // The input has ended at a prompt: the program ends as at item 8.
  }
  close_copy_file(s);
  return 1;
}
