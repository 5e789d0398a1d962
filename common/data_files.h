#ifndef COMMON_DATA_FILES_H_
#define COMMON_DATA_FILES_H_

#include <filesystem>

// True when `file` is one of the files of the database in `folder` (book1,
// book2, rfb1.tex, models.tex, models.dat, the pair's stamp), compared as files: through links
// and other names of them, and by the resolved path for one that does not
// exist yet. Such a file is never an output of the programs.
bool is_data_file(const std::filesystem::path& folder, const std::filesystem::path& file);

#endif  // COMMON_DATA_FILES_H_
