/*
 * Ranks the unknown pairs through most_wanted and writes them as a script that sets
 * window.KESTAN_WANTED, returned together with their count.
 */
#include "site/site_wanted.h"

#include <vector>

#include "site/site_data.h"

namespace {

std::string wanted_script(const std::vector<WantedPair>& ranked) {
  std::vector<int> asked;
  std::string script = "// Written by kestan site: the unknown pairs, most wanted first.\n";
  script.reserve(ranked.size() * 20 + 256);
  script += "window.KESTAN_WANTED = {\n";
  {
    NumberList pairs(script, "pairs");
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      const WantedPair& p = ranked[i];
      for (long number : {long{p.n}, long{p.k}, p.if_implies, p.if_not})
        pairs.add(static_cast<int>(number));
      // The rank counts pairs, not numbers: the pair of rank 2 starts at index 8 of the flat list,
      // as each takes four places.
      if (p.asked) asked.push_back(static_cast<int>(i));
    }
  }
  script += ",\n";
  append_numbers(script, "asked", asked);
  script += "\n};\n";
  return script;
}

}  // namespace

SiteWanted site_wanted(const CodeTable& table1) {
  std::vector<WantedPair> ranked = most_wanted(table1).ranked;
  return {ranked.size(), wanted_script(ranked)};
}
