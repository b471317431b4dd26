// The density models on hand-worked networks: the model keywords, the
// designs' columns, the block-sum fit against block means computed here
// cell by cell, missing cells, singular designs and a permuted response.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "kernels/stats/uanovadensity.h"

using namespace vt;

namespace {

void adfill(smatrix& m, const std::vector<std::vector<float>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size());
  ASSERT_EQ(m.allocsize(n, n), 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      m.setvalue(i, j, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

struct adrun {
  anovadesign d;
  anovablocksums s;
  anovafitresult f;
  std::string why;
  bool ok = false;
};

adrun adfit(const smatrix& net, const std::vector<std::int32_t>& cat, std::int32_t k, smallint code, bool diag,
            const std::vector<std::int32_t>* p = nullptr) {
  adrun r;
  if (!anovadesignfor(code, k, r.d)) return r;
  std::vector<std::int32_t> q;
  anovasums(net, cat, p ? p->data() : nullptr, k, diag, r.s, q);
  anovafitter fitter(r.d);
  r.ok = fitter.factor(r.s.count, r.why);
  if (r.ok) fitter.fit(r.s, r.f);
  return r;
}

// Ties within both groups both ways and one tie 1 -> 3.
const std::vector<std::vector<float>> adtwogroups = {{0, 1, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};

}  // namespace

TEST(anovadensity, ModelKeywordsInOrder) {
  const struct {
    const char* text;
    smallint code;
  } cases[] = {{"Constant Homophily", 1},
               {"ch", 1},
               {"Variable Homophily", 2},
               {"model", 2},
               {"Structural Blockmodel", 3},
               {"p", 3},
               {"Symmetric Diagonal", 4},
               {"Non-symmetric Diagonal", 5},
               {"diagonal", 5},
               {"Core/Periphery 2", 7},
               {"cp2", 7},
               {"c/p 2", 7},
               {"Core/Periphery 1", 6},
               {"CP", 6},
               {"Baseline Model", 9},
               {"average", 9},
               {"xyz", 0},
               {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(anovamodelcode(c.text), c.code) << c.text;
  EXPECT_EQ(anovamodelname(7), "Core/Periphery 2");
  EXPECT_EQ(anovamodelname(8), "Unknown");
  anovadesign d;
  for (smallint code : {0, 4, 5, 9}) EXPECT_FALSE(anovadesignfor(code, 2, d)) << code;
}

TEST(anovadensity, DesignColumnsAndLabels) {
  anovadesign d;
  ASSERT_TRUE(anovadesignfor(anovastructuralblockmodel, 3, d));
  ASSERT_EQ(d.m, 9);  // 8 block indicators and the intercept
  EXPECT_EQ(d.labels[0], "1-1");
  EXPECT_EQ(d.labels[5], "2-3");
  EXPECT_EQ(d.blockcols[5], (std::vector<std::int32_t>{5, 8}));  // block (2, 3)
  EXPECT_EQ(d.blockcols[8], (std::vector<std::int32_t>{8}));     // (3, 3): the intercept alone
  ASSERT_TRUE(anovadesignfor(anovacoreperiphery2, 2, d));
  EXPECT_EQ(d.labels, (std::vector<std::string>{"Non-Periphery", "Intercept"}));
  EXPECT_EQ(d.blockcols[1].size(), 2U);  // (1, 2) touches the core
  EXPECT_EQ(d.blockcols[3].size(), 1U);  // (2, 2) does not
  ASSERT_TRUE(anovadesignfor(anovavariablehomophily, 2, d));
  EXPECT_EQ(d.labels, (std::vector<std::string>{"Group 1", "Group 2", ""}));
}

TEST(anovadensity, ConstantHomophilyByHand) {
  smatrix net;
  adfill(net, adtwogroups);
  // In-group pairs all tied (mean 1), 1 of the 8 others (0.125): SST =
  // 5 - 25/12, SSE = 8 (0.125)(0.875) = 0.875, R-square 0.7.
  const adrun r = adfit(net, {1, 1, 2, 2}, 2, anovaconstanthomophily, false);
  ASSERT_TRUE(r.ok) << r.why;
  EXPECT_EQ(r.f.n, 12);
  EXPECT_NEAR(static_cast<double>(r.f.b[0]), 0.875, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.f.b[1]), 0.125, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.f.r2), 0.7, 1e-12);
  // The diagonal valid: 16 observations, the four zeros in the groups.
  const adrun d = adfit(net, {1, 1, 2, 2}, 2, anovaconstanthomophily, true);
  EXPECT_EQ(d.f.n, 16);
  EXPECT_NEAR(static_cast<double>(d.f.b[0]), 4.0 / 8 - 0.125, 1e-12);
}

TEST(anovadensity, BlockmodelFitsEveryBlockMean) {
  smatrix net;
  adfill(net, {{0, 2, 1, 0, 3, 1},
               {4, 0, 0, 2, 1, 1},
               {1, 1, 0, 5, 2, 0},
               {0, 3, 2, 0, 1, 1},
               {2, 2, 0, 1, 0, 4},
               {1, 0, 3, 3, 6, 0}});
  const std::vector<std::int32_t> cat = {3, 1, 2, 1, 3, 2};
  const adrun r = adfit(net, cat, 3, anovastructuralblockmodel, false);
  ASSERT_TRUE(r.ok) << r.why;
  // Block means cell by cell; the intercept is block (3, 3), each other
  // coefficient its block's difference from it.
  double sum[3][3] = {}, cnt[3][3] = {};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (i != j) {
        sum[cat[static_cast<std::size_t>(i)] - 1][cat[static_cast<std::size_t>(j)] - 1] += net.getvalue(i + 1, j + 1);
        cnt[cat[static_cast<std::size_t>(i)] - 1][cat[static_cast<std::size_t>(j)] - 1] += 1;
      }
  const double base = sum[2][2] / cnt[2][2];
  EXPECT_NEAR(static_cast<double>(r.f.b[8]), base, 1e-12);
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      if (a != 2 || b != 2) {
        EXPECT_NEAR(static_cast<double>(r.f.b[static_cast<std::size_t>(3 * a + b)]), sum[a][b] / cnt[a][b] - base,
                    1e-12)
            << a << b;
      }
}

TEST(anovadensity, PermutedResponseReadsPermutedCells) {
  smatrix net;
  adfill(net, adtwogroups);
  // p swaps actors 2 and 3: observation (i, j) reads cell (p(i), p(j)).
  const std::vector<std::int32_t> p = {0, 1, 3, 2, 4};  // 1-based, p[0] unused
  const adrun r = adfit(net, {1, 1, 2, 2}, 2, anovaconstanthomophily, false, &p);
  ASSERT_TRUE(r.ok);
  // In-group observations (1,2) (2,1) (3,4) (4,3) read cells (1,3) (3,1)
  // (2,4) (4,2): 1 0 0 0; the other eight hold the remaining four ties.
  EXPECT_NEAR(static_cast<double>(r.f.b[1]), 4.0 / 8, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.f.b[0]), 0.25 - 0.5, 1e-12);
}

TEST(anovadensity, MissingCellsAreNoObservation) {
  std::vector<std::vector<float>> rows = adtwogroups;
  rows[0][2] = 1E38F;  // the one out-group tie
  smatrix net;
  adfill(net, rows);
  const adrun r = adfit(net, {1, 1, 2, 2}, 2, anovaconstanthomophily, false);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.f.n, 11);
  EXPECT_NEAR(static_cast<double>(r.f.b[1]), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.f.b[0]), 1, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.f.r2), 1, 1e-12);
}

TEST(anovadensity, SingularDesignsNameTheirBlock) {
  smatrix net;
  adfill(net, {{0, 1, 1}, {1, 0, 0}, {0, 1, 0}});
  const struct {
    smallint code;
    std::vector<std::int32_t> cat;
    std::int32_t k;
    const char* why;
  } cases[] = {
      // A single actor in group 2 and no diagonal: Group 2 has no pair.
      {anovavariablehomophily, {1, 1, 2}, 2, "Group 2 has no observations"},
      {anovastructuralblockmodel, {1, 1, 2}, 2, "block 2-2 has no observations"},
      {anovastructuralblockmodel, {2, 2, 1}, 2, "block 1-1 has no observations"},
      // One category: the in-group column is the intercept.
      {anovaconstanthomophily, {1, 1, 1}, 1, "linearly dependent"},
  };
  for (const auto& c : cases) {
    const adrun r = adfit(net, c.cat, c.k, c.code, false);
    EXPECT_FALSE(r.ok) << c.why;
    EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
  }
}
