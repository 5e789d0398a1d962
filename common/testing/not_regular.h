#ifndef COMMON_TESTING_NOT_REGULAR_H_
#define COMMON_TESTING_NOT_REGULAR_H_

#include <filesystem>

// The names that stand for no regular file, as the programs meet them: a
// folder, a FIFO that no program writes, a device that never ends.
enum class NotRegular { folder, fifo, device };

inline constexpr NotRegular kNotRegular[] = {NotRegular::folder, NotRegular::fifo,
                                             NotRegular::device};

// Makes one at `path`; the device is a link to /dev/zero.
void make_not_regular(const std::filesystem::path& path, NotRegular kind);

#endif  // COMMON_TESTING_NOT_REGULAR_H_
