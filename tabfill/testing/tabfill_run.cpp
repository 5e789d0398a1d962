/*
 * Writes the fixtures into a temporary folder, runs the command there on an empty input stream and
 * returns its status and both outputs.
 */
#include "tabfill/testing/tabfill_run.h"

#include <sstream>

#include "tabfill/tabfill_command.h"

TabfillOutcome tabfill_with(const std::vector<std::string>& args, const Files& fixtures) {
  TempFolder folder;
  for (const auto& [name, bytes] : fixtures) folder.write(name, bytes);
  std::istringstream in;
  std::ostringstream out, err;
  int status = run_tabfill_command(args, in, out, err, folder.path());
  return {status, out.str(), err.str()};
}
