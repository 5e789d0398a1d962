#include <iostream>

#include "tabfill/tabfill_command.h"
#include "common/command_line.h"
#include "common/signals.h"

// The data folder is the current one, named relatively, so that a run in a
// folder that has been removed still gives its usual messages.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc <= 1) {
    keep_running_on_write_errors();
    int status = run_tabfill_command({}, std::cin, std::cout, std::cerr, ".");
    std::cout.flush();
    return status;
  }
  keep_running_past_file_size_limits();
  int status = run_tabfill_command(arguments_of(argc, argv), std::cin, std::cout, std::cerr, ".");
  return with_output_written(status, std::cout, std::cerr, "tabfill");
}
