/*
 * Runs a program in a temporary folder on input that counts reads past its end, collected after
 * the run.
 */
#include "common/testing/watched_input.h"

#include <istream>

WatchedRun run_watched(const Program& program, std::string_view input, const Files& fixtures) {
  TempFolder folder;
  folder.write(fixtures);
  WatchedInput typed{std::string(input)};
  std::istream in(&typed);
  WatchedRun watched;
  watched.run = run_in(program, in, folder);
  watched.reads_past_end = typed.reads_past_end();
  return watched;
}
