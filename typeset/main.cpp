/*
 * Runs run_tabset on standard input and output in the current folder and returns its status.
 */
#include <filesystem>
#include <iostream>

#include "typeset/tabset.h"
#include "common/signals.h"

int main() {
  std::ios::sync_with_stdio(false);
  keep_running_on_write_errors();
  int status = run_tabset(std::cin, std::cout, std::filesystem::current_path());
  std::cout.flush();
  return status;
}
