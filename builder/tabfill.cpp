/*
 * Gives exit status 1 at once, with its three arguments unread.
 */
#include "builder/tabfill.h"

int run_tabfill(std::istream&, std::ostream&, const std::filesystem::path&) { return 1; }
