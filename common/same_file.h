#ifndef COMMON_SAME_FILE_H_
#define COMMON_SAME_FILE_H_

#include <filesystem>

// True when `a` and `b` name one file: when both exist, whether they are the
// same file on disk (through links too); otherwise whether the two paths
// come to the same one once resolved, so that "./book1" and "book1" match.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

#endif  // COMMON_SAME_FILE_H_
