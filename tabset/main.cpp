#include <iostream>

#include "common/command_line.h"
#include "common/signals.h"
#include "tabset/tabset.h"
#include "tabset/tabset_command.h"

// The data folder is the current one, named relatively, so that a run in a
// folder that has been removed still gives its usual messages. With
// arguments tabset writes the document with no question; without, it runs
// its dialogue.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  keep_running_on_write_errors();
  if (argc > 1) {
    int status = run_tabset_command(arguments_of(argc, argv), std::cout, std::cerr, ".");
    return with_output_written(status, std::cout, std::cerr, "tabset");
  }
  int status = run_tabset(std::cin, std::cout, ".");
  std::cout.flush();
  return status;
}
