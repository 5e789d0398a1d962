#include <iostream>

#include "common/signals.h"
#include "tabset/tabset.h"

// The data folder is the current one, named relatively, so that a run in a
// folder that has been removed still gives its usual messages.
int main() {
  std::ios::sync_with_stdio(false);
  keep_running_on_write_errors();
  int status = run_tabset(std::cin, std::cout, ".");
  std::cout.flush();
  return status;
}
