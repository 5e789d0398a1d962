#include "query/kestan.h"

int run_kestan(std::istream&, std::ostream&, const std::filesystem::path&) { return 1; }
