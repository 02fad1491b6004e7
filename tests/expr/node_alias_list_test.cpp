/*
 * Adds from-to node pairs to a NodeAliasList and checks how a node vector is rewritten in place: a
 * node goes to the end of its chain, ground (0) stays a target, and a cycle collapses to one node.
 */
#include "expr/node_alias_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct AliasCase {
  const char* name;
  Pairs added;
  std::vector<std::int32_t> nodes;
  std::vector<std::int32_t> expected;
};

TEST(NodeAliasList, ChainsEndAtTheirLastNode) {
  const AliasCase cases[] = {
      {"one pair", {{3, 4}}, {3, 4, 5}, {4, 4, 5}},
      {"chain in order", {{1, 2}, {2, 3}, {3, 4}}, {1, 2, 3}, {4, 4, 4}},
      {"chain against the order", {{3, 4}, {2, 3}, {1, 2}}, {1, 2, 3}, {4, 4, 4}},
      {"chain to ground", {{7, 8}, {8, 0}}, {7, 8}, {0, 0}},
      {"ground as source is stored reversed", {{0, 6}}, {6, 0}, {0, 0}},
      {"two-node cycle is one node", {{5, 9}, {9, 5}}, {5, 9}, {5, 5}},
      {"three-node cycle takes the smallest", {{8, 6}, {6, 7}, {7, 8}}, {6, 7, 8}, {6, 6, 6}},
      {"no pairs", {}, {1, 2}, {1, 2}},
  };
  for (const AliasCase& c : cases) {
    NodeAliasList aliases;
    // The order of adding must not matter: {3,4}, {2,3}, {1,2} still takes node 1 through 2 and 3
    // to 4.
    for (const auto& [from, to] : c.added) aliases.AddScopeMapping(from, to);
    std::vector<std::int32_t> nodes = c.nodes;
    aliases.ApplyScopeMappings(nodes);
    EXPECT_EQ(nodes, c.expected) << c.name;
  }
}

TEST(NodeAliasList, ClearForgetsThePairs) {
  NodeAliasList aliases;
  aliases.AddScopeMapping(0, 4);
  EXPECT_EQ(aliases.Pairs(), (Pairs{{4, 0}}));
  aliases.ClearScopeMappings();
  // Node 4 would become 0 through the reversed pair; after the clear it must stay 4.
  std::vector<std::int32_t> nodes{4};
  aliases.ApplyScopeMappings(nodes);
  EXPECT_EQ(nodes, std::vector<std::int32_t>{4});
}

}  // namespace
