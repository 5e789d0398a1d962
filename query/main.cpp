/*
 * Hands standard input, standard output and the current folder to run_kestan.
 */
#include <filesystem>
#include <iostream>

#include "query/kestan.h"

int main() {
  std::ios::sync_with_stdio(false);
  int status = run_kestan(std::cin, std::cout, std::filesystem::current_path());
  std::cout.flush();
  return status;
}
