// The disjoint sets behind the k-cores and the valued components: set
// counts as ties are added and the labelling by lowest node.
#include <gtest/gtest.h>

#include <vector>

#include "kernels/graphs/uunionfind.h"

namespace vt {
namespace {

TEST(unionfind, CountsMergesAndLabelsByLowestNode) {
  unionfind s(6);
  EXPECT_EQ(s.sets(), 6);
  EXPECT_TRUE(s.unite(5, 2));
  EXPECT_TRUE(s.unite(6, 4));
  EXPECT_TRUE(s.unite(2, 6));
  EXPECT_FALSE(s.unite(4, 5));  // already joined through 2 and 6
  EXPECT_EQ(s.sets(), 3);
  // {2, 4, 5, 6} holds node 2, so it comes after {1} and before {3}.
  EXPECT_EQ(s.labels(), (std::vector<std::int32_t>{0, 1, 2, 3, 2, 2, 2}));
  s.reset(2);
  EXPECT_EQ(s.sets(), 2);
  EXPECT_EQ(s.labels(), (std::vector<std::int32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace vt
