#include "site/site_wanted.h"

#include "site/site_data.h"

SiteWanted site_wanted(const CodeTable& table1) {
  std::vector<WantedPair> ranked = most_wanted(table1).ranked;
  return {ranked.size(), wanted_script(ranked)};
}

std::string wanted_script(const std::vector<WantedPair>& ranked) {
  std::vector<int> pairs, asked;
  pairs.reserve(ranked.size() * 4);
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const WantedPair& p = ranked[i];
    pairs.insert(pairs.end(),
                 {p.n, p.k, static_cast<int>(p.if_implies), static_cast<int>(p.if_not)});
    if (p.asked) asked.push_back(static_cast<int>(i));
  }
  std::string script = "// Written by kestan site: the unknown pairs, most wanted first.\n";
  script.reserve(pairs.size() * 5 + 256);
  script += "window.KESTAN_WANTED = {\n";
  append_numbers(script, "pairs", pairs);
  script += ",\n";
  append_numbers(script, "asked", asked);
  script += "\n};\n";
  return script;
}
