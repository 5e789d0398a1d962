/*
 * Hands the arguments, the standard streams and the current directory to the tabfill command and
 * returns its status once the output is flushed.
 */
#include <filesystem>
#include <iostream>

#include "builder/tabfill_command.h"
#include "common/command_line.h"
#include "common/signals.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc <= 1) keep_running_on_write_errors();
  int status = run_tabfill_command(arguments_of(argc, argv), std::cin, std::cout, std::cerr,
                                   std::filesystem::current_path());
  std::cout.flush();
  return status;
}
