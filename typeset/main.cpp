#include <filesystem>
#include <iostream>

#include "typeset/tabset.h"

int main() {
  std::ios::sync_with_stdio(false);
  int status = run_tabset(std::cin, std::cout, std::filesystem::current_path());
  std::cout.flush();
  return status;
}
