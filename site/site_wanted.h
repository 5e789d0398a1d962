#ifndef SITE_SITE_WANTED_H_
#define SITE_SITE_WANTED_H_

// The data script of the most wanted pairs, wanted.js, apart from data.js
// so that only open.html loads it: it sets window.KESTAN_WANTED to
// {"pairs": [x, y, if_implies, if_not, ...], "asked": [rank, ...]}, four
// numbers per pair in kestan open's order, and the ranks (from 0) of the
// pairs that were asked.

#include <string>
#include <vector>

#include "kestan/most_wanted.h"

std::string wanted_script(const std::vector<WantedPair>& ranked);

#endif  // SITE_SITE_WANTED_H_
