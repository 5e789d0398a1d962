#include "kestan/kestan.h"

#include <new>
#include <optional>

#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "kestan/copy_file_dialogue.h"
#include "kestan/main_menu.h"
#include "kestan/session.h"
#include "kestan/table_loading.h"

int run_kestan(std::istream& in, std::ostream& screen, const std::filesystem::path& folder) {
  Session s(in, screen, folder);
  try {
    bool loaded = false;
    {
      // book1 and book2 are read as one pair: no replacement runs meanwhile.
      PairAccess pair = lock_pair_for_reading(folder);
      if (pair.status == PairAccess::Status::unfinished) show_unfinished_update(screen);
      if (pair.status == PairAccess::Status::mixed)
        screen << "\n" << pair_mismatch(pair.file) << "\n";
      loaded = pair.status != PairAccess::Status::unfinished && load_tables(s);
    }
    if (loaded) {
      choose_copy_file(s);
      run_main_menu(s);
    }
  } catch (const InputEnded&) {
    // The input has ended at a prompt: the program ends as at item 8.
  } catch (const std::bad_alloc&) {
    // Rows of the tables report their own row; memory that runs out
    // anywhere else ends the run here, with a text that needs no memory of
    // its own.
    show(s, "\nSorry, out of memory\n");
  }
  close_copy_file(s);
  return 1;
}
