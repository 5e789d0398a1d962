#include <filesystem>
#include <iostream>

#include "builder/tabfill.h"

int main() {
  std::ios::sync_with_stdio(false);
  int status = run_tabfill(std::cin, std::cout, std::filesystem::current_path());
  std::cout.flush();
  return status;
}
