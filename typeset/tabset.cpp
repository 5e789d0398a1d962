#include "typeset/tabset.h"

int run_tabset(std::istream&, std::ostream&, const std::filesystem::path&) { return 1; }
