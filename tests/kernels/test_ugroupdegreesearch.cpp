// The degree group search: the reach of a group, the random start and the
// hill climb over swaps, on hand-worked graphs; the climb's kept counts
// checked against a full recount.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "kernels/centrality/ugroupdegreesearch.h"
#include "kernels/random/urangen.h"

using namespace vt;

namespace {

packedarcs groupsearchgraph(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& edges,
                            bool undirected) {
  packedarcs g;
  g.build(n, [&](auto&& f) {
    for (const auto& [i, j] : edges) {
      f(i, j);
      if (undirected) f(j, i);
    }
  });
  return g;
}

std::vector<char> groupof(std::int32_t n, const std::vector<std::int32_t>& members) {
  std::vector<char> m(static_cast<std::size_t>(n) + 1, 0);
  for (const std::int32_t v : members) m[static_cast<std::size_t>(v)] = 1;
  return m;
}

}  // namespace

TEST(GroupDegreeSearch, Fitness) {
  // Directed 1 -> 2, 3 -> 1, and a self-loop on 4: {1} reaches 1 and 2;
  // {3} reaches 3 and 1; {4} only itself.
  const packedarcs g = groupsearchgraph(4, {{1, 2}, {3, 1}, {4, 4}}, false);
  EXPECT_EQ(groupreachfitness(g, groupof(4, {1})), 2);
  EXPECT_EQ(groupreachfitness(g, groupof(4, {3})), 2);
  EXPECT_EQ(groupreachfitness(g, groupof(4, {4})), 1);
  EXPECT_EQ(groupreachfitness(g, groupof(4, {1, 3})), 3);
  EXPECT_EQ(groupreachfitness(g, groupof(4, {})), 0);
}

TEST(GroupDegreeSearch, StarClimbsToTheCentre) {
  // From any leaf the first swap tried with the centre reaches all 5.
  const packedarcs star = groupsearchgraph(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, true);
  for (std::int32_t leaf = 2; leaf <= 5; ++leaf) {
    std::vector<char> m = groupof(5, {leaf});
    const groupclimb c = climbgroup(star, m, 1000);
    EXPECT_EQ(c.fitness, 5);
    EXPECT_EQ(m, groupof(5, {1}));
    EXPECT_EQ(c.passes, 2);  // the second pass finds nothing better
  }
}

TEST(GroupDegreeSearch, NoTiesKeepTheStartAfterOnePass) {
  const packedarcs none = groupsearchgraph(6, {}, true);
  std::vector<char> m = groupof(6, {2, 5});
  const groupclimb c = climbgroup(none, m, 1000);
  EXPECT_EQ(c.fitness, 2);
  EXPECT_EQ(c.passes, 1);
  EXPECT_EQ(m, groupof(6, {2, 5}));
  // Everybody: no pair differs, so nothing is tried.
  std::vector<char> all = groupof(6, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(climbgroup(none, all, 1000).fitness, 6);
}

TEST(GroupDegreeSearch, KeptCountsMatchARecount) {
  // Directed arcs with repeats, reciprocated pairs and a self-loop: after
  // every climb the reported fitness is the recounted one and the group
  // still has k members.
  const packedarcs g = groupsearchgraph(
      9, {{1, 2}, {2, 1}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 1}, {2, 5}, {2, 5}},
      false);
  randintseed = -11;
  for (std::int32_t k = 1; k <= 4; ++k)
    for (int start = 0; start < 5; ++start) {
      std::vector<char> m;
      randomgroup(m, 9, k);
      std::int32_t size = 0;
      for (std::int32_t v = 1; v <= 9; ++v) size += m[static_cast<std::size_t>(v)];
      ASSERT_EQ(size, k);
      const std::int32_t before = groupreachfitness(g, m);
      const groupclimb c = climbgroup(g, m, 1000);
      EXPECT_EQ(c.fitness, groupreachfitness(g, m));
      EXPECT_GE(c.fitness, before);
      size = 0;
      for (std::int32_t v = 1; v <= 9; ++v) size += m[static_cast<std::size_t>(v)];
      EXPECT_EQ(size, k);
    }
  // One pass at most: stops even when the pass improved.
  std::vector<char> m = groupof(9, {7});
  EXPECT_EQ(climbgroup(g, m, 1).passes, 1);
}
