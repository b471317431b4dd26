// The cross-tabulation table's statistics worked by hand, and the
// relational cross-tabulation's QAP test on tables small enough to follow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/qap/utqaptab.h"

using namespace vt;

namespace {

constexpr float tabna = 1E38f;

ttable tabfilled(const std::vector<std::vector<std::int32_t>>& counts) {
  ttable t;
  t.allocate(static_cast<std::int32_t>(counts.size()), static_cast<std::int32_t>(counts[0].size()));
  for (std::size_t i = 0; i < counts.size(); ++i)
    for (std::size_t j = 0; j < counts[i].size(); ++j)
      for (std::int32_t k = 0; k < counts[i][j]; ++k)
        t.addcase(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1));
  return t;
}

bool tabundefined(double x) { return x >= 1E37; }

struct tabcase {
  const char* name;
  std::vector<std::vector<std::int32_t>> counts;
  std::vector<float> alist, blist;
  double chisq, corr, jaccard, entailxy, entailyx;
  std::int32_t df, tot;
};

TEST(ttable, StatisticsWorkedByHand) {
  const double u = 1E38;
  // 2 x 2: margins 60, 40 / 55, 45; expected 33, 27, 22, 18, each cell off
  // by 17: 289 (1/33 + 1/27 + 1/22 + 1/18) = 48.653. r = (35/100 -
  // 0.4 * 0.45) / sqrt(0.4 * 0.6 * 0.45 * 0.55) = 0.17 / 0.243721.
  const double r22 = 0.17 / std::sqrt(0.4 * 0.6 * 0.45 * 0.55);
  const std::vector<tabcase> cases = {
      {"two by two", {{50, 10}, {5, 35}}, {0, 1}, {0, 1}, 48.6532, r22, 0.7, 0.875, 35.0 / 45, 1, 100},
      // An empty middle row: its two expected counts are 0, so df = (3 - 1)(2 - 1)
      // - 2 = 0; the rest as the 2 x 2 (X values 0 and 2 scale r not at all).
      {"empty row", {{50, 10}, {0, 0}, {5, 35}}, {0, 1, 2}, {0, 1}, 48.6532, r22, 0.7, 0.875, 35.0 / 45, 0, 100},
      // A missing last X category of 20 cases: margins and tot keep them
      // (rs 60, 40, 20; tot 120), the chi-square and the counts do not.
      {"missing last row", {{50, 10}, {5, 35}, {12, 8}}, {0, 1, tabna}, {0, 1}, 0, 0, 0.7, 0.875, 35.0 / 45, 2, 120},
      {"no positive category", {{4, 1}, {2, 3}}, {-1, 0}, {-2, 0}, 0, 0, u, u, u, 1, 10},
      {"one X category", {{3, 7}}, {1}, {0, 1}, 0, u, 0.7, 0.7, 1, 0, 10},
  };
  for (const tabcase& c : cases) {
    ttable t = tabfilled(c.counts);
    t.getstats(c.alist, c.blist);
    EXPECT_EQ(t.tot, c.tot) << c.name;
    EXPECT_EQ(t.df, c.df) << c.name;
    if (std::string(c.name) == "missing last row") {
      // rs 60, 40, cs 67, 53 (the missing row's 12 and 8 in them), tot 120.
      const double e[4] = {60 * 67.0 / 120, 60 * 53.0 / 120, 40 * 67.0 / 120, 40 * 53.0 / 120};
      const double o[4] = {50, 10, 5, 35};
      double x = 0;
      for (int k = 0; k < 4; ++k) x += (o[k] - e[k]) * (o[k] - e[k]) / e[k];
      EXPECT_NEAR(t.chisq, x, 1e-9) << c.name;
      EXPECT_NEAR(t.rankcorr, r22, 1e-9) << c.name;
    } else if (tabundefined(c.jaccard)) {
      EXPECT_TRUE(tabundefined(t.jaccard) && tabundefined(t.entailxy) && tabundefined(t.entailyx)) << c.name;
    } else {
      if (c.chisq > 0) {
        EXPECT_NEAR(t.chisq, c.chisq, 1e-4) << c.name;
      }
      EXPECT_NEAR(t.jaccard, c.jaccard, 1e-12) << c.name;
      EXPECT_NEAR(t.entailxy, c.entailxy, 1e-12) << c.name;
      EXPECT_NEAR(t.entailyx, c.entailyx, 1e-12) << c.name;
      if (tabundefined(c.corr)) {
        EXPECT_TRUE(tabundefined(t.rankcorr)) << c.name;
      } else {
        EXPECT_NEAR(t.rankcorr, c.corr, 1e-9) << c.name;
      }
    }
  }
}

void settabmat(tsmat& m, const std::vector<std::vector<float>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size());
  ASSERT_TRUE(m.allocsize(n, n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.setvalue(i, j, rows[i - 1][j - 1]);
}

TEST(tqaptab, CategoriesMissingValuesAndSymmetry) {
  // a(1, 2) missing in X, b(3, 1) missing in Y.
  tsmat a, b;
  settabmat(a, {{0, tabna, 1, 2}, {1, 0, 0, 1}, {2, 1, 0, 0}, {0, 2, 1, 0}});
  settabmat(b, {{0, 1, 1, 0}, {1, 0, 0, 0}, {tabna, 1, 0, 1}, {0, 0, 1, 0}});
  tqaptab q;
  q.naok = false;
  q.getobserved(a, b);
  EXPECT_EQ(q.alist, (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(q.blist, (std::vector<float>{0, 1}));
  // 12 cells less a(1, 2) and the partner of b(3, 1): 10 counted.
  EXPECT_EQ(q.obstab.tot, 10);
  // X = 2 at (1, 4), (3, 1), (4, 2): Y there 0, missing, 0.
  EXPECT_EQ(q.obstab.at(3, 1), 2);
  EXPECT_EQ(q.obstab.at(3, 2), 0);

  q.naok = true;
  q.getobserved(a, b);
  EXPECT_EQ(q.alist.back(), tabna);
  EXPECT_EQ(q.blist.back(), tabna);
  EXPECT_EQ(q.obstab.tot, 12);
  EXPECT_EQ(q.obstab.at(4, 2), 1);  // (1, 2): X missing, Y = 1
  EXPECT_EQ(q.obstab.at(3, 3), 1);  // (3, 1): X = 2, Y missing

  // Symmetric data: each tie once.
  tsmat s;
  settabmat(s, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
  q.sym = true;
  q.naok = false;
  q.getobserved(s, s);
  EXPECT_EQ(q.obstab.tot, 3);
  EXPECT_EQ(q.obstab.at(2, 2), 2);
  EXPECT_EQ(q.obstab.at(1, 1), 1);
}

TEST(tqaptab, ProportionsAtTheExtremesAndFromTheSeed) {
  // A directed 5-cycle: its Jaccard against itself is 1.
  tsmat a;
  settabmat(a, {{0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}});
  tqaptab q;
  q.naok = false;
  q.nperm = 50;
  q.getobserved(a, a);
  EXPECT_NEAR(q.obsmeas.getvalue(3, tqaptab::obsvalue), 1.0, 1e-6);
  // Y constant 1 off the diagonal: every table is the same, so both
  // proportions are 1; the correlation is undefined and so is its
  // significance.
  tsmat ones;
  settabmat(ones, {{0, 1, 1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 0, 1}, {1, 1, 1, 1, 0}});
  q.seed = 77;
  q.getobserved(a, ones);
  ASSERT_TRUE(q.runpermutations(a, ones));
  EXPECT_EQ(q.obsmeas.getvalue(3, tqaptab::propge), 1.0f);
  EXPECT_EQ(q.obsmeas.getvalue(3, tqaptab::prople), 1.0f);
  EXPECT_GE(q.obsmeas.getvalue(2, tqaptab::obsvalue), 1E37f);
  EXPECT_GE(q.obsmeas.getvalue(2, tqaptab::significance), 1E37f);
  EXPECT_GE(q.obsmeas.getvalue(2, tqaptab::propge), 1E37f);

  // The same seed repeats the run; the Jaccard of a cycle against itself is
  // 1 only at its 5 rotations among 120 permutations: at most that share.
  q.seed = 9;
  q.nperm = 400;
  q.getobserved(a, a);
  ASSERT_TRUE(q.runpermutations(a, a));
  const float first = q.obsmeas.getvalue(3, tqaptab::propge);
  q.getobserved(a, a);
  ASSERT_TRUE(q.runpermutations(a, a));
  EXPECT_EQ(q.obsmeas.getvalue(3, tqaptab::propge), first);
  EXPECT_LT(first, 0.2f);
  EXPECT_GE(first, 1.0f / 401);
}

}  // namespace
