#ifndef COMMON_PAIR_FILE_OPERATION_H_
#define COMMON_PAIR_FILE_OPERATION_H_

#include <string>

// One call that changes a folder or a file in it, as a program reports it
// for a test that works out what a power loss after it could leave. Paths
// are from the data folder ("" is the folder itself).
struct FileOperation {
  enum class Kind {
    create,       // `path` made, empty
    write,        // `bytes` appended to the file made at `path`
    sync_file,    // the data of the file at `path` synced
    sync_folder,  // the entries of folder `path` synced
    rename,       // `path` renamed to `to`
    remove,       // `path` removed
  };
  Kind kind;
  std::string path;
  std::string to = {};
  std::string bytes = {};
};

#endif  // COMMON_PAIR_FILE_OPERATION_H_
