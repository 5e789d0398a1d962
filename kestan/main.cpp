#include <iostream>

#include "common/command_line.h"
#include "common/signals.h"
#include "kestan/commands.h"
#include "kestan/kestan.h"

// The data folder is the current one, named relatively, so that a run in a
// folder that has been removed still gives its usual messages.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc > 1) {
    keep_running_past_file_size_limits();
    int status = run_kestan_command(arguments_of(argc, argv), std::cout, std::cerr, ".");
    return with_output_written(status, std::cout, std::cerr, "kestan");
  }
  keep_running_on_write_errors();
  int status = run_kestan(std::cin, std::cout, ".");
  std::cout.flush();
  return status;
}
