// The pieces of the two core/periphery models on the 10-node network whose
// core 1-4 is tied to everyone and whose periphery 5-10 has no ties among
// itself; the values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "workbench/analysis/centrality/xcoreness.h"
#include "workbench/analysis/centrality/xsimplecore.h"

namespace vt {
namespace {

void corenetwork(smatrix& x, std::int32_t n, std::int32_t core) {
  ASSERT_EQ(x.allocsize(n, n), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) x.setvalue(i, j, i != j && (i <= core || j <= core) ? 1.0f : 0.0f);
}

void corepartition(sivector& p, std::int32_t n, std::int32_t core) {
  ASSERT_EQ(p.allocsize(n), 0);
  for (std::int32_t i = 1; i <= n; ++i) p[i] = i <= core ? 1 : 2;
}

TEST(SimpleCore, FitnessMeasures) {
  // Core {1..4}: 12 core cells of 1, 48 core-periphery cells of 1, 30
  // periphery cells of 0. DENSITY 1 + 12/12 - 48/78; EMPTYPER 1 - 48/78;
  // SXY the 12 core cells (delta missing); the mean ratio (12 x 48) / (78
  // x 12). A core of 2 has 2 core cells: HAMMING and DENSITY give 0. All
  // nodes in the core leave no cell outside: SXY -10000.
  struct fitcase {
    const char* type;
    const char* letter;
    extended delta;
    std::int32_t core;
    double want;
  };
  const std::vector<fitcase> cases = {
      {"Positive", "CORR", missingvalue, 4, 1},
      {"Positive", "CORR", 1, 4, 1},
      {"Positive", "HAMMING", missingvalue, 4, 1},
      {"Positive", "HAMMING", 1, 4, 1},
      {"Positive", "HAMMING", 0, 4, 42.0 / 90},
      {"Positive", "HAMMING", missingvalue, 2, 0},
      {"Positive", "DENSITY", missingvalue, 4, 2 - 48.0 / 78},
      {"Positive", "DENSITY", missingvalue, 2, 0},
      {"Positive", "EMPTYPER", missingvalue, 4, 1 - 48.0 / 78},
      {"Positive", "SXY", missingvalue, 4, 12},
      {"Positive", "SXY", missingvalue, 10, -10000},
      {"negative", "HAMMING", missingvalue, 4, 48.0 / 78},
  };
  smatrix x;
  corenetwork(x, 10, 4);
  for (const fitcase& t : cases) {
    simplecoresettings s;
    s.typedata = t.type;
    s.algorithm = t.letter;
    s.density = t.delta;
    const corefitness f = simplecorefitness(x, s);
    ASSERT_TRUE(f) << t.letter;
    sivector p;
    corepartition(p, 10, t.core);
    EXPECT_NEAR(f(p), t.want, 1e-9) << t.type << " " << t.letter << " core " << t.core;
  }
  simplecoresettings unknown;
  unknown.algorithm = "XCORR";
  EXPECT_FALSE(simplecorefitness(x, unknown));
  unknown.typedata = "Negative";  // negative data take the mean ratio whatever the letter
  EXPECT_TRUE(simplecorefitness(x, unknown));
}

TEST(SimpleCore, StartPartitionAndImprovement) {
  smatrix x;
  corenetwork(x, 10, 4);
  sivector p;
  ASSERT_EQ(p.allocsize(10), 0);
  simplecorestartpartition(p, x);
  for (std::int32_t i = 1; i <= 10; ++i) EXPECT_EQ(p[i], i <= 4 ? 1 : 2) << i;

  // From the core {1}, CORR: one pass brings in 2, 3 and 4 (5 and later
  // keep the correlation at 1, no strict rise); the second pass moves
  // nothing.
  simplecoresettings s;
  const corefitness f = simplecorefitness(x, s);
  corepartition(p, 10, 1);
  std::int32_t passes = 0;
  EXPECT_NEAR(improvepartition(p, passes, 50, f, 2), 1, 1e-12);
  EXPECT_EQ(passes, 2);
  for (std::int32_t i = 1; i <= 10; ++i) EXPECT_EQ(p[i], i <= 4 ? 1 : 2) << i;
  // No pass allowed: nothing moves.
  corepartition(p, 10, 1);
  passes = 0;
  EXPECT_EQ(improvepartition(p, passes, 0, f, 2), f(p));
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(p[2], 2);

  // One node: no split, periphery; the measures with minimum blocks give 0.
  smatrix one;
  corenetwork(one, 1, 0);
  sivector q;
  ASSERT_EQ(q.allocsize(1), 0);
  simplecorestartpartition(q, one);
  EXPECT_EQ(q[1], 2);
  for (const char* letter : {"HAMMING", "DENSITY"}) {
    s.algorithm = letter;
    EXPECT_EQ(simplecorefitness(one, s)(q), 0) << letter;
  }
}

TEST(Coreness, StartVectorAndObjective) {
  // Five passes of R += X c: core rows 9, 14.667, ...; the periphery ends
  // at 0.59024 of the core.
  smatrix x;
  corenetwork(x, 10, 4);
  evector c;
  ASSERT_EQ(c.allocsize(10), 0);
  corenessstartvector(x, c);
  for (std::int32_t i = 1; i <= 10; ++i) EXPECT_NEAR(c.fget(i), i <= 4 ? 1 : 0.5902426721, 1e-9) << i;

  corenesssettings s;
  s.algorithm = "CORR";
  // Equal scores make every product equal: no correlation, the worst value.
  for (std::int32_t i = 1; i <= 10; ++i) c[i] = 0.5;
  EXPECT_EQ(corenessobjective(x, c, s), 2);
  EXPECT_GE(corenessfitcorrelation(x, c, s), 1E37L);
  // Distance: squared residuals of c(i) c(j) (absolute values): scores 1
  // for the core and 0 for the rest miss only the 48 core-periphery ones.
  s.algorithm = "DISTANCE";
  for (std::int32_t i = 1; i <= 10; ++i) c[i] = i <= 4 ? -1 : 0;
  EXPECT_NEAR(corenessobjective(x, c, s), 48, 1e-12);
  s.preventnegatives = false;
  EXPECT_NEAR(corenessobjective(x, c, s), 48, 1e-12);
  // Negative data: c(i) - c(j) - x(i, j), here 0 - 0 - 1 or +-1 - 1.
  s.datatype = "Negative";
  EXPECT_NEAR(corenessobjective(x, c, s), 12 + 24 * 4 + 24 * 0, 1e-12);
  s.datatype = "Positive";
  s.algorithm = "QUICK";
  EXPECT_FALSE(corenessalgorithmknown(s));
  s.datatype = "Negative";
  EXPECT_TRUE(corenessalgorithmknown(s));
}

}  // namespace
}  // namespace vt
