#ifndef SITE_SITE_WANTED_H_
#define SITE_SITE_WANTED_H_

// The data script of the most wanted pairs, wanted.js, apart from data.js
// so that only open.html loads it: it sets window.KESTAN_WANTED to
// {"pairs": [x, y, if_implies, if_not, ...], "asked": [rank, ...]}, four
// numbers per pair in kestan open's order, and the ranks (from 0) of the
// pairs that were asked.

#include <cstddef>
#include <string>

#include "kestan/most_wanted.h"

// The unknown pairs as the site shows them: how many there are, and
// wanted.js.
struct SiteWanted {
  std::size_t pairs = 0;
  std::string script;
};

// The ranking and its script, made together.
SiteWanted site_wanted(const CodeTable& table1);

#endif  // SITE_SITE_WANTED_H_
