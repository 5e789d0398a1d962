#include <filesystem>
#include <iostream>

#include "common/interrupt_cleanup.h"
#include "typeset/tabset.h"

int main() {
  std::ios::sync_with_stdio(false);
  keep_running_on_write_errors();
  int status = run_tabset(std::cin, std::cout, std::filesystem::current_path());
  std::cout.flush();
  return status;
}
