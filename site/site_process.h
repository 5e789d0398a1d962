#ifndef SITE_SITE_PROCESS_H_
#define SITE_SITE_PROCESS_H_

// Runs another program (Graphviz's dot) from an argument vector, found on
// the PATH and started without a shell, so that no argument is ever read
// as shell syntax.

#include <string>
#include <string_view>
#include <vector>

struct ProcessResult {
  bool started = false;  // false when the program could not be started (not installed)
  int status = -1;       // its exit status; -1 when a signal ended it
  std::string out;       // its standard output
  std::string err;       // its standard error
};

// Runs argv[0] with `input` on its standard input and waits for it.
ProcessResult run_process(const std::vector<std::string>& argv, std::string_view input);

#endif  // SITE_SITE_PROCESS_H_
