#include "common/data_files.h"

#include "common/pair/pair_replacement.h"
#include "common/pair/pair_stamp.h"
#include "common/same_file.h"

bool is_data_file(const std::filesystem::path& folder, const std::filesystem::path& file) {
  // The commit record too: emptied while a replacement runs, it would no
  // longer promise it. The stamp: overwritten, it would no longer confirm
  // the pair.
  for (const char* name :
       {"book1", "book2", "rfb1.tex", "models.tex", "models.dat", kCommitRecord, kPairStamp}) {
    if (same_file(folder / name, file)) return true;
  }
  return false;
}
