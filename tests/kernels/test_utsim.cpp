// The seven similarity measures on pairs worked by hand, the cells they use,
// and the QAP similarity test against the exact p-value of enumerating every
// permutation of a 5-node pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "kernels/qap/utsim.h"
#include "platform/system/parallel.h"
#include "tests/support/literalds.h"

using namespace vt;
using vt::test::fillmatrix;
using vt::test::matrixrows;

namespace {

struct simcase {
  const char* what;
  std::vector<std::pair<double, double>> pairs;
  double want[tsim::nvar];  // Pearson, Euclidean, Hamming, Match, Jaccard, GK gamma, Hubert
};

// A case shows as its name in gtest's messages, not as its bytes.
void PrintTo(const simcase& c, std::ostream* os) { *os << c.what; }

constexpr double simna = 1E38;

class simmeasures : public ::testing::TestWithParam<simcase> {};

TEST_P(simmeasures, ByHand) {
  const simcase& k = GetParam();
  tsim s;
  for (auto [x, y] : k.pairs) s.addcase(x, y);
  s.calc();
  for (std::int32_t r = 1; r <= tsim::nvar; ++r) {
    const double got = s.meas.getvalue(r, 1), want = k.want[r - 1];
    if (std::isnan(want)) continue;  // checked on its own below
    if (want >= 1E37) {
      EXPECT_GE(got, 1E37) << k.what << " " << simmeasurenames()[r - 1];
    } else {
      EXPECT_NEAR(got, want, 1e-6) << k.what << " " << simmeasurenames()[r - 1];
    }
  }
}

// x = 1 2 3, y = 1 3 2: means 2, covariance 1/3, variances 2/3, r = 0.5.
// 0.0002 counts as zero in the 2 x 2 table but not as equal to 0.
INSTANTIATE_TEST_SUITE_P(
    tsim, simmeasures,
    ::testing::Values(simcase{"identical", {{1, 1}, {0, 0}, {3, 3}, {2, 2}}, {1, 0, 0, 1, 1, 1, 14}},
                      simcase{"swapped", {{1, 1}, {2, 3}, {3, 2}}, {0.5, std::sqrt(2.0), 2.0 / 3, 1.0 / 3, 1, 0, 13}},
                      simcase{"near zero",
                              {{0.0002, 0}, {1, 1}, {0, 0.0002}, {2, 0}},
                              {NAN, std::sqrt(0.0002 * 0.0002 * 2 + 4), 0.75, 0.25, 0.5, 1, 1}},
                      simcase{"all zero", {{0, 0}, {0, 0}}, {simna, 0, 0, 1, 0, 0, 0}},
                      simcase{"no pair", {}, {simna, simna, simna, simna, simna, simna, simna}}),
    // Named by the case, so the names stay the same from run to run.
    [](const ::testing::TestParamInfo<simcase>& p) {
      std::string name = p.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The near-zero case's Pearson by the two-pass formula (it is not 0).
TEST(tsim, NearZeroPearsonTwoPass) {
  const double x[4] = {0.0002, 1, 0, 2}, y[4] = {0, 1, 0.0002, 0};
  double mx = 0, my = 0;
  for (int i = 0; i < 4; ++i) mx += x[i] / 4, my += y[i] / 4;
  double sxy = 0, sxx = 0, syy = 0;
  for (int i = 0; i < 4; ++i)
    sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx), syy += (y[i] - my) * (y[i] - my);
  tsim s;
  for (int i = 0; i < 4; ++i) s.addcase(x[i], y[i]);
  s.calc();
  EXPECT_NEAR(s.meas.getvalue(1, 1), sxy / std::sqrt(sxx * syy), 1e-6);
}

void simidentity(tivec& p, int n) {
  p.allocate(n, false);
  p.n = n;
  for (int i = 1; i <= n; ++i) p[i] = i;
}

// Whole numbers 0..4 from a generator of the test's own; diagonal 1E38 so a
// cell of it that entered would show.
void simrandom(tsmat& m, int n, std::uint32_t seed, bool symmetric = false) {
  ASSERT_TRUE(m.allocsize(n, n));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      m.setvalue(i, j, i == j ? 1E38f : static_cast<float>((seed >> 16) % 5));
    }
  if (symmetric)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j < i; ++j) m.setvalue(j, i, m.getvalue(i, j));
}

TEST(tqapsim, CellsUsedNeverTheDiagonal) {
  tsmat a, b;
  simrandom(a, 10, 1, true);
  simrandom(b, 10, 2, true);
  tivec p;
  simidentity(p, 10);
  tqapsim q;
  q.hasna = false;  // the diagonal's 1E38 would be summed if it entered
  for (bool sym : {true, false}) {
    q.sym = sym;
    q.getmeasures(a, b, p);
    EXPECT_EQ(static_cast<double>(q.c.n), sym ? 45 : 90);
    EXPECT_LT(q.c.meas.getvalue(7, 1), 1E6f);
  }
}

// Two-pass Pearson over the off-diagonal cells of a against b permuted by p (0-based).
double simpearson(const tsmat& a, const tsmat& b, const std::vector<int>& p, bool sym) {
  const int n = a.nr;
  std::vector<double> xs, ys;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (sym ? j < i : j != i) {
        xs.push_back(a.getvalue(i + 1, j + 1));
        ys.push_back(b.getvalue(p[i] + 1, p[j] + 1));
      }
  const double mx = std::accumulate(xs.begin(), xs.end(), 0.0) / xs.size();
  const double my = std::accumulate(ys.begin(), ys.end(), 0.0) / ys.size();
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    sxy += (xs[k] - mx) * (ys[k] - my);
    sxx += (xs[k] - mx) * (xs[k] - mx);
    syy += (ys[k] - my) * (ys[k] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

// The exact shares of all 120 permutations at least and at most as large as
// the identity's correlation.
void simexact(const tsmat& a, const tsmat& b, double& pge, double& ple) {
  std::vector<int> p = {0, 1, 2, 3, 4};
  const double obs = simpearson(a, b, p, false);
  int ge = 0, le = 0, all = 0;
  do {
    const double r = simpearson(a, b, p, false);
    ge += r >= obs - 1e-9;
    le += r <= obs + 1e-9;
    ++all;
  } while (std::next_permutation(p.begin(), p.end()));
  pge = static_cast<double>(ge) / all;
  ple = static_cast<double>(le) / all;
}

TEST(tqapsim, FiveNodesAgainstEnumeration) {
  tsmat a, b;
  fillmatrix(a, matrixrows{{0, 1, 0, 3, 2}, {1, 0, 4, 0, 1}, {2, 3, 0, 1, 0}, {0, 1, 1, 0, 4}, {3, 0, 2, 1, 0}});
  fillmatrix(b, matrixrows{{0, 2, 1, 3, 2}, {1, 0, 3, 0, 0}, {2, 4, 0, 0, 1}, {1, 1, 0, 0, 3}, {4, 0, 1, 2, 0}});
  double pge = 0, ple = 0;
  simexact(a, b, pge, ple);
  std::vector<int> id = {0, 1, 2, 3, 4};
  const double obs = simpearson(a, b, id, false);
  ASSERT_GT(obs, 0);

  for (bool fast : {false, true}) {
    tqapsim q;
    q.hasna = false;
    q.nperm = 20000;
    q.seed = 12345;
    ASSERT_TRUE(fast ? q.runfastpermutations(a, b) : q.runpermutations(a, b));
    EXPECT_EQ(q.results.nr, fast ? 1 : 7);
    EXPECT_NEAR(q.results.getvalue(1, tqapsim::obsvalue), obs, 1e-6);
    EXPECT_NEAR(q.results.getvalue(1, tqapsim::propge), pge, 0.01) << fast;
    EXPECT_NEAR(q.results.getvalue(1, tqapsim::prople), ple, 0.01) << fast;
    EXPECT_EQ(q.results.getvalue(1, tqapsim::significance), q.results.getvalue(1, tqapsim::propge));
  }
}

// Same seed, complete data: the fast and the detailed test count the same
// permutations; the fast one's moments are those of the correlations.
TEST(tqapsim, FastAgreesWithDetailed) {
  tsmat a, b;
  simrandom(a, 12, 3);
  simrandom(b, 12, 4);
  for (bool sym : {false, true}) {
    if (sym) {
      simrandom(a, 12, 3, true);
      simrandom(b, 12, 4, true);
    }
    tqapsim d, f;
    for (tqapsim* q : {&d, &f}) {
      q->hasna = false;
      q->sym = sym;
      q->nperm = 2000;
      q->seed = 99;
    }
    ASSERT_TRUE(d.runpermutations(a, b));
    ASSERT_TRUE(f.runfastpermutations(a, b));
    for (std::int32_t j = tqapsim::obsvalue; j <= tqapsim::prople; ++j)
      EXPECT_NEAR(f.results.getvalue(1, j), d.results.getvalue(1, j), j >= tqapsim::propge ? 2e-3 : 1e-4)
          << sym << " col " << j;
    // With complete data Hubert's gamma counts as the correlation does.
    EXPECT_NEAR(d.results.getvalue(7, tqapsim::propge), d.results.getvalue(1, tqapsim::propge), 2e-3);
  }
}

TEST(tqapsim, SignsAndDistancesTakeTheirSide) {
  tsmat a, b;
  // b reverses a's values, so the correlation is negative.
  fillmatrix(a, matrixrows{{0, 1, 2, 3}, {4, 0, 1, 2}, {3, 4, 0, 1}, {2, 3, 4, 0}});
  fillmatrix(b, matrixrows{{0, 3, 2, 1}, {0, 0, 3, 2}, {1, 0, 0, 3}, {2, 1, 0, 0}});
  tqapsim q;
  q.hasna = false;
  q.nperm = 500;
  ASSERT_TRUE(q.runpermutations(a, b));
  ASSERT_LT(q.results.getvalue(1, tqapsim::obsvalue), 0);
  EXPECT_EQ(q.results.getvalue(1, tqapsim::significance), q.results.getvalue(1, tqapsim::prople));
  for (std::int32_t k : {2, 3}) {
    ASSERT_GT(q.results.getvalue(k, tqapsim::obsvalue), 0);
    EXPECT_EQ(q.results.getvalue(k, tqapsim::significance), q.results.getvalue(k, tqapsim::prople)) << k;
  }
  EXPECT_EQ(q.results.getvalue(7, tqapsim::significance), q.results.getvalue(7, tqapsim::propge));
}

TEST(tqapsim, NoPermutationsStillReportsTheObservedValue) {
  tsmat a, b;
  simrandom(a, 6, 5);
  simrandom(b, 6, 6);
  std::vector<int> id = {0, 1, 2, 3, 4, 5};
  tqapsim q;
  q.hasna = false;
  q.nperm = 0;
  ASSERT_TRUE(q.runfastpermutations(a, b));
  EXPECT_NEAR(q.results.getvalue(1, tqapsim::obsvalue), simpearson(a, b, id, false), 1e-6);
  for (std::int32_t j = tqapsim::significance; j <= tqapsim::prople; ++j)
    EXPECT_GE(q.results.getvalue(1, j), 1E37f) << j;
}

// Every run reseeds from seed: a pair run between others repeats exactly.
TEST(tqapsim, EachPairMeetsTheSamePermutations) {
  tsmat a, b, c;
  simrandom(a, 8, 7);
  simrandom(b, 8, 8);
  simrandom(c, 8, 9);
  tqapsim q;
  q.hasna = true;
  q.nperm = 300;
  q.seed = 4242;
  ASSERT_TRUE(q.runpermutations(a, b));
  const std::vector<float> first = q.results.cell;
  ASSERT_TRUE(q.runpermutations(c, a));
  ASSERT_TRUE(q.runpermutations(a, b));
  EXPECT_EQ(q.results.cell, first);
}

// One thread or several: the same results bit for bit.
TEST(tqapsim, ThreadsChangeNothing) {
  tsmat a, b;
  simrandom(a, 30, 11);
  simrandom(b, 30, 12);
  std::vector<float> got[2][2];
  for (int t = 0; t < 2; ++t) {
    sys::setthreadcount(t == 0 ? 1 : 4);
    for (int fast = 0; fast < 2; ++fast) {
      tqapsim q;
      q.nperm = 777;
      q.seed = 5;
      ASSERT_TRUE(fast ? q.runfastpermutations(a, b) : q.runpermutations(a, b));
      got[t][fast] = q.results.cell;
    }
  }
  sys::setthreadcount(0);
  EXPECT_EQ(got[0][0], got[1][0]);
  EXPECT_EQ(got[0][1], got[1][1]);
}

// A constant fixed matrix: every correlation is undefined, so neither the
// observed one nor any permuted one gets a significance or an average.
TEST(tqapsim, UndefinedValuesAreLeftOut) {
  tsmat a, b;
  fillmatrix(a, matrixrows{{0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2}, {2, 2, 2, 0}});
  simrandom(b, 4, 10);
  for (bool fast : {false, true}) {
    tqapsim q;
    q.hasna = false;
    q.nperm = 100;
    ASSERT_TRUE(fast ? q.runfastpermutations(a, b) : q.runpermutations(a, b));
    EXPECT_GE(q.results.getvalue(1, tqapsim::obsvalue), 1E37f);
    EXPECT_GE(q.results.getvalue(1, tqapsim::significance), 1E37f) << fast;
    EXPECT_GE(q.results.getvalue(1, tqapsim::propge), 1E37f) << fast;
    EXPECT_GE(q.results.getvalue(1, tqapsim::average), 1E37f) << fast;
  }
}

}  // namespace
