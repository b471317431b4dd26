// DenVar clumpiness: densities of random node sets on networks whose answer
// does not depend on the draw, and the command's refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/cohesion/vt_denvar.h"
#include "workbench/analysis/cohesion/vt_denvarform.h"

namespace vt::test {
namespace {

// Two disjoint cliques of five, or one of n.
matrixrows denvarcliques(int n, int split) {
  matrixrows r(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j && (i < split) == (j < split)) r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
  return r;
}

void denvarof(const matrixrows& cells, std::int32_t g, double& mean, double& sd) {
  tsmat m;
  fillmatrix(m, cells);
  tivec sample;
  sample.allocate(m.nr, true);
  sample.n = m.nr;
  for (std::int32_t i = 1; i <= m.nr; ++i) sample.iput(i, i, 0);
  denvarsample(m, sample, g, 200, mean, sd);
}

TEST(denvar, DrawsThatCannotDiffer) {
  double mean = 0, sd = 0;
  denvarof(denvarcliques(6, 6), 3, mean, sd);  // complete
  EXPECT_DOUBLE_EQ(mean, 1);
  EXPECT_DOUBLE_EQ(sd, 0);
  denvarof(matrixrows(6, std::vector<double>(6, 0)), 3, mean, sd);  // empty
  EXPECT_DOUBLE_EQ(mean, 0);
  EXPECT_DOUBLE_EQ(sd, 0);
  // Every draw of ten holds both cliques: 40 of 90 ordered pairs.
  denvarof(denvarcliques(10, 5), 10, mean, sd);
  EXPECT_NEAR(mean, 40.0 / 90, 1e-12);
  EXPECT_NEAR(sd, 0, 1e-12);
  // Five of the ten: 8, 12 or 20 ties of 20 pairs, by how the draw splits.
  denvarof(denvarcliques(10, 5), 5, mean, sd);
  EXPECT_GT(sd, 0.05);
  // A missing cell is an absent tie.
  matrixrows missing = denvarcliques(4, 4);
  missing[0][1] = 1E38;
  denvarof(missing, 4, mean, sd);
  EXPECT_NEAR(mean, 11.0 / 12, 1e-12);
}

TEST(denvar, DensityOfTheFirstNodes) {
  tsmat m;
  fillmatrix(m, {{0, 1, 0}, {0, 0, 2}, {1, 0, 0}});
  tivec sample;
  sample.allocate(3, true);
  sample.n = 3;
  sample.iput(1, 3, 0);
  sample.iput(2, 1, 0);
  sample.iput(3, 2, 0);
  EXPECT_DOUBLE_EQ(denvargriddensity(m, sample, 2), 0.5);  // nodes 3 and 1: one tie of two pairs
  EXPECT_DOUBLE_EQ(denvargriddensity(m, sample, 3), 4.0 / 6);
}

class denvarvtrun : public analysisvtrun {};

TEST_F(denvarvtrun, RunsAndRefuses) {
  writedataset("cliques", {denvarcliques(10, 5)});
  const result r = runanswers(
      "form TDenVar\nset \"Network Dataset:\" = cliques\nset \"Grid size:\" = 5.5\npress OK\n"
      "set \"Grid size:\" = 1\npress OK\nset \"Grid size:\" = 11\npress OK\n"
      "set \"Grid size:\" = 10\nset \"Number of Samples:\" = 50\npress OK\n",
      {"DenVarClumpiness1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Grid size: not a whole number from 2 to 32767: 5.5\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Grid size: not a whole number from 2 to 32767: 1\n")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: The grid size must lie between 2 and the number of nodes (10)."));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "DENVAR CLUMPINESS MEASURE")) << log;
  EXPECT_TRUE(has(log, "Grid size:                              10"));
  EXPECT_EQ(logtext(r.out, 2), "");
  const dsvalues v = readdataset("cliques-denvar");
  EXPECT_EQ(v.rows, (std::vector<std::string>{"Mean Density", "SD of Density"}));
  EXPECT_NEAR(v.at(1, 1, 1), 40.0 / 90, 1e-6);
  EXPECT_NEAR(v.at(1, 2, 1), 0, 1e-6);
}

}  // namespace
}  // namespace vt::test
