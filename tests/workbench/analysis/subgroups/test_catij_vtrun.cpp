// CATIJ end to end through the test driver: the path-length matrix, the
// factors and the groups on hand-worked graphs, and the refused inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class catijvtrun : public groupsvtrun {};

std::string catijanswers(const std::string& in, const std::string& type = "Adjacency", const std::string& cut = "0.6") {
  return "form TCatijDialog\nset \"Input dataset:\" = " + in + "\nset \"Type of data:\" = " + type +
         "\nset \"Min loading for group definitions:\" = " + cut + "\npress OK\n";
}

TEST_F(catijvtrun, EmptyNetworkIsOneGroupAndAHighCutoffNone) {
  // No ties: every off-diagonal length is n = 3, all rows correlate 1, one
  // factor with every actor loading 1 in the same direction.
  writedataset("empty", graph(3, {}), {"a", "b", "c"}, {"a", "b", "c"});
  const result r =
      runanswers(catijanswers("empty") + catijanswers("empty", "Adjacency", "1.5"), {"Catij1Click", "Catij1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "Group 1:\n a b c\n")) << first;
  EXPECT_FALSE(has(first, "Group 2:")) << first;
  EXPECT_TRUE(has(first, "CATIJ matrix saved as dataset")) << first;
  EXPECT_FALSE(has(logtext(r.out, 2), "Group ")) << r.out;
  EXPECT_EQ(readdataset("Catij").cells[0], (matrixrows{{0, 3, 3}, {3, 0, 3}, {3, 3, 0}}));
  const dsvalues l = readdataset("CatLoad");
  ASSERT_EQ(l.nc, 1);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(std::abs(l.at(1, k, 1)), 1, 1e-5);
  EXPECT_EQ(l.rows, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(catijvtrun, CostsCountEdgesOfTheCheapestPathAndRefusals) {
  // The cheapest way from 1 to 3 is over 2 (cost 2 against 5): two edges.
  writedataset("costs", {{{0, 1, 5}, {1, 0, 1}, {5, 1, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(catijanswers("wide") + "form TCatijDialog\npress Cancel\n" + catijanswers("costs", "unknown") +
                     "form TCatijDialog\npress Cancel\n" + catijanswers("costs", "Costs/Ranks"),
                 {"Catij1Click", "Catij1Click", "Catij1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "COSTS/RANKS")) << log;
  EXPECT_TRUE(has(log, "WARNING: Dataset contains multiple relations. Only the first is used.")) << log;
  EXPECT_EQ(readdataset("Catij").cells[0], (matrixrows{{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}));
}

}  // namespace
}  // namespace vt::test
