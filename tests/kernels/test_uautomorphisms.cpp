/*
 * Checks the building blocks of an automorphism search on cases small enough to count by hand. A
 * generator is stepped through the permutations of up to six nodes, a matrix is tested under given
 * 1-based permutations, recorded permutations are merged into orbits, and sorted row and column
 * profiles are compared pair by pair.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "kernels/groups/uautomorphisms.h"

using namespace vt;

TEST(Automorphisms, PlainChangesVisitsEveryPermutationOnceIdentityLast) {
  for (std::int32_t n : {1, 2, 3, 4, 6}) {
    SCOPED_TRACE(n);
    plainchanges g(n);
    std::set<std::vector<std::int16_t>> seen;
    std::vector<std::int16_t> before = g.perm();
    std::int64_t steps = 0;
    bool done = false;
    // For n = 1 the first step already reports done, so the count is 1 = 1!.
    while (!done) {
      done = g.next();
      ++steps;
      const std::vector<std::int16_t>& p = g.perm();
      // Every step swaps two neighbouring positions.
      if (n > 1) {
        int changed = 0, first = -1;
        for (std::int32_t i = 0; i < n; ++i)
          if (p[static_cast<std::size_t>(i)] != before[static_cast<std::size_t>(i)]) {
            if (first < 0) first = i;
            ++changed;
          }
        EXPECT_EQ(changed, 2);
        // Two changed places plus this match make the change a swap of neighbours, since both rows
        // hold the same numbers.
        EXPECT_EQ(p[static_cast<std::size_t>(first)], before[static_cast<std::size_t>(first + 1)]);
      }
      EXPECT_TRUE(seen.insert(p).second || done);
      before = p;
    }
    std::int64_t factorial = 1;
    for (std::int32_t k = 2; k <= n; ++k) factorial *= k;
    EXPECT_EQ(steps, factorial);
    std::vector<std::int16_t> identity;
    for (std::int32_t i = 1; i <= n; ++i) identity.push_back(static_cast<std::int16_t>(i));
    EXPECT_EQ(g.perm(), identity);
    // As many distinct rows as steps means that no row came twice, the last one included, which
    // the check in the loop lets pass.
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), factorial);
  }
}

TEST(Automorphisms, TestIncludesTheDiagonalAndOrbitsJoinThroughOthers) {
  // 1 -> 2 -> 3 -> 1 with a loop on 1: the rotations move the loop.
  const std::vector<std::int16_t> x = {1, 1, 0, 0, 0, 1, 1, 0, 0};
  EXPECT_TRUE(isautomorphism(x, 3, {1, 2, 3}));
  EXPECT_FALSE(isautomorphism(x, 3, {2, 3, 1}));
  const std::vector<std::int16_t> ring = {0, 1, 0, 0, 0, 1, 1, 0, 0};
  EXPECT_TRUE(isautomorphism(ring, 3, {2, 3, 1}));
  // Swapping 1 and 2 turns the tie 1 -> 2 into 2 -> 1, which the ring lacks.
  EXPECT_FALSE(isautomorphism(ring, 3, {2, 1, 3}));
  // 1 <-> 2 and 2 <-> 3 recorded separately: one orbit {1, 2, 3}; 4 apart.
  orbitgraph b(4);
  b.record({2, 1, 3, 4});
  b.record({1, 3, 2, 4});
  sivector labels;
  smallint count = 0;
  b.orbits(labels, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(labels.at(3), 1);
  EXPECT_EQ(labels.at(4), 2);
}

TEST(Automorphisms, MaxSimComparesSortedProfilesOnTheShorterLength) {
  // Rows {1, 5}, {1}, {2, 3}; columns {1, 2}, {3, 5}, {1} (9 is missing).
  const std::vector<float> m = {0, 5, 1, 1, 0, 1e38f, 2, 3, 0};
  std::vector<float> sum;
  maxsimaddpairs(m, 3, false, sum);
  // Squared differences, smallest values first: (2,1) gives 0 for rows and 4 + 9 for columns,
  // (3,1) 1 + 4 and 0, (3,2) 1 and 4.
  EXPECT_EQ(sum, (std::vector<float>{13, 5, 5}));
  // A second relation adds; with the diagonal the zeros join the profiles.
  maxsimaddpairs(m, 3, true, sum);
  ASSERT_EQ(sum.size(), 3u);
  // Rows {0,1,5} {0,1} {0,2,3}, columns {0,1,2} {0,3,5} {0,1}: (2,1) 0 + 13.
  EXPECT_EQ(sum[0], 26);
}
