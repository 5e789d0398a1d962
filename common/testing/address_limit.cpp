/*
 * Takes the page count that statm lists first, adds the allowance, and lowers soft and hard limits
 * alike.
 */
#include "common/testing/address_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

void limit_address_space(long more_pages) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlim_t bytes = static_cast<rlim_t>((pages + more_pages) * sysconf(_SC_PAGESIZE));
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
}
