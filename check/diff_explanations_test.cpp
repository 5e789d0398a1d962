#include "check/diff_explanations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_reading.h"
#include "check/testing/entry_lines.h"
#include "common/codes.h"
#include "common/implication_graph.h"
#include "common/nearest_non_implication.h"
#include "tools/reference_generator.h"

namespace {

// The lines of a chain's steps that the other version lacks, in chain order.
void add_lacking(const Version& version, const std::vector<int>& chain, std::vector<int>& lines) {
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    if (version.lacks(chain[i], chain[i + 1]))
      lines.push_back(version.line(chain[i], chain[i + 1]));
  }
}

// Every chain and route the searches of all forms at once find is the one
// that shortest_chain and nearest_non_implication give for its pair alone,
// ties included: on layered orders with many shortcuts, most pairs have
// several shortest chains and several nearest sources.
TEST(DiffExplanations, EachChainAndRouteIsTheOneStatedForItsPairAlone) {
  for (std::uint64_t seed : {11, 12, 13}) {
    ReferenceOptions options;
    options.last = 40;
    options.shape = OrderShape::layered;
    options.layer_density = 0.6;
    options.shortcuts = 0.5;
    options.non_implications = 3.0;
    options.seed = seed;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string full = generate_reference(options).text;
    ReadReference newer = read_reference(full);
    ReadReference older = read_reference(without_lines(full, 1, 2));
    Version version(newer, older);
    ImplicationGraph graph = direct_implications(newer.table1);
    int forms = static_cast<int>(newer.table1.size());
    for (int x = 0; x < forms; ++x) {
      std::vector<int> to_x = steps_to(graph, x);
      ChainLines chains(version, x);
      for (char code : {code::kNotZf, code::kNotZf0}) {
        RouteLines routes(version, chains, code);
        const std::vector<FormPair>& sources =
            code == code::kNotZf ? version.zf_seeds : version.zf0_seeds;
        for (int y = 0; y < forms; ++y) {
          std::vector<int> want;
          if (std::optional<FormPair> source =
                  nearest_non_implication(to_x, steps_from(graph, y), sources)) {
            NonImplicationRoute route =
                route_through(graph, to_x, steps_to(graph, source->second), *source, y);
            if (version.lacks(source->first, source->second))
              want.push_back(version.line(source->first, source->second));
            add_lacking(version, route.a_to_x, want);
            add_lacking(version, route.y_to_b, want);
          }
          std::vector<int> got;
          Listing listing{got, forms * 3};
          routes.append(y, listing);
          ASSERT_EQ(got, want) << "route " << x << "," << y << " from code " << code;
        }
      }
      for (int source = 0; source < forms; ++source) {
        std::vector<int> want;
        add_lacking(version, shortest_chain(graph, to_x, source), want);
        std::vector<int> got;
        Listing listing{got, forms};
        chains.append(source, listing);
        ASSERT_EQ(got, want) << "chain " << source << "," << x;
      }
    }
  }
}

}  // namespace
