// Centrality kernels on node lists, on hand-worked graphs and graphs whose
// eigenvectors are known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utevent.h"
#include "core/vectors/utsvec.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/centrality/bonacichpower.h"
#include "kernels/centrality/eigenvector.h"
#include "kernels/centrality/reach.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/centrality/walks.h"
#include "platform/system/parallel.h"

namespace vt::test {
namespace {

using arclist = std::vector<std::pair<int, int>>;

void centralitygraph(tnodelist& g, int n, const arclist& a, bool undirected) {
  g.allocsize(n, n);
  for (auto [i, j] : a) {
    if (undirected) g.addedge(i, j);
    else g.addarc(i, j);
  }
}

std::vector<double> scores(const tsvec& v) {
  std::vector<double> r;
  for (int i = 1; i <= v.n; ++i) r.push_back(v.getvalue(i));
  return r;
}

void expectnear(const tsvec& v, const std::vector<double>& want, double tol = 1e-5) {
  ASSERT_EQ(v.n, static_cast<int>(want.size()));
  for (int i = 1; i <= v.n; ++i) EXPECT_NEAR(v.getvalue(i), want[static_cast<std::size_t>(i - 1)], tol) << "node " << i;
}

const arclist star = {{1, 2}, {1, 3}, {1, 4}};
const arclist path3 = {{1, 2}, {2, 3}};

TEST(NodelistBetweenness, StarRawHalvedNormalised) {
  tnodelist g;
  centralitygraph(g, 4, star, true);
  struct row {
    bool undirected, normalise;
    double centre;
  };
  for (const row r : {row{false, false, 6}, row{true, false, 3}, row{true, true, 1}}) {
    tsvec b;
    ASSERT_TRUE(betweennessall(b, g, r.undirected, r.normalise, nullptr));
    expectnear(b, {r.centre, 0, 0, 0});
  }
  EXPECT_NEAR(g.getbetweennessof(1, true, false, nullptr), 3, 1e-6);
  EXPECT_EQ(g.getbetweennessof(9, true, false, nullptr), static_cast<double>(missingvalue));
}

TEST(NodelistBetweenness, FourCycleSplitsGeodesics) {
  // Each node lies on half of the two geodesics between its neighbours, both ways.
  tnodelist g;
  centralitygraph(g, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, true);
  tsvec b;
  ASSERT_TRUE(betweennessall(b, g, false, false, nullptr));
  expectnear(b, {1, 1, 1, 1});
}

TEST(NodelistBetweenness, WeightedFormsAgainstPlain) {
  // A graph with several geodesics of several lengths.
  tnodelist g;
  centralitygraph(g, 6, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 6}, {2, 6}, {3, 5}}, true);
  tsvec plain, m1, m2, attr;
  ASSERT_TRUE(betweennessall(plain, g, false, false, nullptr));
  EXPECT_TRUE(distweightedbetweenness(m1, g, 1, 0, 1.0, false, false, nullptr));
  EXPECT_EQ(scores(m1), scores(plain));
  EXPECT_TRUE(distweightedbetweenness(m2, g, 2, 1, 1.0, false, false, nullptr));
  expectnear(m2, std::vector<double>(6, 0));
  tsvec ones;
  ones.allocsize(6, true);
  for (int i = 1; i <= 6; ++i) ones.setvalue(i, 1);
  EXPECT_TRUE(attribweightedbetweenness(attr, g, ones, 0, false, false, nullptr));
  EXPECT_EQ(scores(attr), scores(plain));

  // Path 1-2-3-4: with K = 2 only the geodesics of two arcs count, so 2
  // carries 1-3 and 3-1, and 3 carries 2-4 and 4-2.
  tnodelist p;
  centralitygraph(p, 4, {{1, 2}, {2, 3}, {3, 4}}, true);
  distweightedbetweenness(m2, p, 2, 2, 1.0, false, false, nullptr);
  expectnear(m2, {0, 2, 2, 0});
  // beta 0.5: the geodesic 1-2-3-4 weighs 0.25 through node 2 and node 3
  // (0.5^2), the two-arc ones 0.5.
  distweightedbetweenness(m1, p, 1, 0, 0.5, false, false, nullptr);
  expectnear(m1, {0, 2 * (0.5 + 0.25), 2 * (0.5 + 0.25), 0});
  // Attribute product on the path 1-2-3: only the pair (1, 3) passes through 2.
  tnodelist q;
  centralitygraph(q, 3, path3, true);
  tsvec a;
  a.allocsize(3, true);
  a.setvalue(1, 2);
  a.setvalue(2, 5);
  a.setvalue(3, 8);
  attribweightedbetweenness(attr, q, a, 0, false, false, nullptr);
  expectnear(attr, {0, 2 * 16, 0});
  attribweightedbetweenness(attr, q, a, 1, false, false, nullptr);
  expectnear(attr, {0, 2 * 4, 0});
}

TEST(NodelistWalksAndDistances, DirectedPath) {
  tnodelist g;
  centralitygraph(g, 3, path3, false);
  tsvec v;
  walkcounts(v, g, 2);
  expectnear(v, {1, 0, 0});
  inwalkcounts(v, g, 2);
  expectnear(v, {0, 0, 1});
  walkcounts(v, g, 0);
  expectnear(v, {1, 1, 1});
  outdegreevector(v, g);
  expectnear(v, {1, 1, 0});
  indegreevector(v, g);
  expectnear(v, {0, 1, 1});
  reversedistancesum(v, g, false);
  expectnear(v, {3, 2, 0});
  reversedistancesum(v, g, true);
  expectnear(v, {0.5, 2.0 / 6, 0});
  reversedistancesumin(v, g, false);
  expectnear(v, {0, 2, 3});
  reciprocaldistancesum(v, g, false);
  expectnear(v, {1.5, 1, 0});
  reciprocaldistancesumin(v, g, true);
  expectnear(v, {0, 0.5, 0.75});
  kstepreach(v, g, 1, false);
  expectnear(v, {1, 1, 0});
  kstepreachin(v, g, 1, false);
  expectnear(v, {0, 1, 1});
  // Reach never counts a node that cannot be reached, whatever k.
  kstepreach(v, g, 5, true);
  expectnear(v, {1, 0.5, 0});

  tevent one;
  one.iappend(1);
  EXPECT_EQ(groupkstepreach(one, g, 0, false), 1);
  EXPECT_EQ(groupkstepreach(one, g, 1, true), 1);  // nodes 1 and 2 over n - 1
  tevent three;
  three.iappend(3);
  EXPECT_EQ(groupkstepreachin(three, g, 2, false), 3);
}

TEST(NodelistEigenvector, StarAndCycle) {
  tnodelist g;
  centralitygraph(g, 4, star, true);
  tsvec v;
  double lambda = 0;
  eigenvectorcentrality(v, g, lambda, 0);
  EXPECT_NEAR(lambda, std::sqrt(3.0), 1e-5);
  const double c = std::sqrt(3.0 / 6), l = std::sqrt(1.0 / 6);
  expectnear(v, {c, l, l, l});
  eigenvectorcentrality(v, g, lambda, 1);
  expectnear(v, {c / 0.707, l / 0.707, l / 0.707, l / 0.707});
  EXPECT_NEAR(v.getvalue(1), 1.000, 5e-4);
  EXPECT_NEAR(v.getvalue(2), 0.577, 5e-4);

  // One direction of each edge is enough: the matrix is symmetrised first.
  tnodelist cyc;
  centralitygraph(cyc, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, false);
  eigenvectorcentrality(v, cyc, lambda, 0);
  EXPECT_NEAR(lambda, 2, 1e-5);
  expectnear(v, {0.5, 0.5, 0.5, 0.5});
}

TEST(NodelistEigenvector, LeftRightOnCycleAndStar) {
  // Directed 3-cycle: eigenvalues 1 and the complex pair -1/2 +- i sqrt(3)/2.
  tnodelist cyc;
  centralitygraph(cyc, 3, {{1, 2}, {2, 3}, {3, 1}}, false);
  tsvec r, l;
  double lambda = 0;
  ASSERT_TRUE(leftrighteigenvectors(r, l, cyc, lambda, 0));
  EXPECT_NEAR(lambda, 1, 1e-9);
  const double e = 1 / std::sqrt(3.0);
  expectnear(r, {e, e, e});
  expectnear(l, {e, e, e});
  ASSERT_TRUE(leftrighteigenvectors(r, l, cyc, lambda, 1));
  expectnear(r, {std::sqrt(3.0), std::sqrt(3.0), std::sqrt(3.0)});

  tnodelist s;
  centralitygraph(s, 4, star, true);
  tsvec sym;
  double symlambda = 0;
  eigenvectorcentrality(sym, s, symlambda, 0);
  ASSERT_TRUE(leftrighteigenvectors(r, l, s, lambda, 0));
  EXPECT_NEAR(lambda, symlambda, 1e-5);
  expectnear(r, scores(sym));
  expectnear(l, scores(sym));
  ASSERT_TRUE(leftrighteigenvectors(r, l, s, lambda, 2));
  EXPECT_NEAR(std::sqrt(r.getvalue(1) * r.getvalue(1) + 3 * r.getvalue(2) * r.getvalue(2)), std::sqrt(3.0), 1e-5);

  // No nodes: nothing to decompose.
  const tnodelist none;
  EXPECT_FALSE(leftrighteigenvectors(r, l, none, lambda, 0));
  EXPECT_EQ(lambda, static_cast<double>(missingvalue));
}

TEST(NodelistEigenvector, LeftRightAgreeWithNumpy) {
  // 1 -> 2 -> 3 -> 1, 1 <-> 4, 4 -> 5 -> 2: the leading eigenvalue is real
  // (numpy.linalg.eig: 1.429108319838147, beside two complex pairs); numpy's
  // vectors of A and of its transpose at unit length, mostly positive.
  tnodelist g;
  centralitygraph(g, 5, {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 1}, {4, 5}, {5, 2}}, false);
  tsvec r, l;
  double lambda = 0;
  ASSERT_TRUE(leftrighteigenvectors(r, l, g, lambda, 0));
  EXPECT_NEAR(lambda, 1.429108319838147, 1e-12);
  expectnear(r, {0.605297234804425, 0.29637283521172, 0.423548884575088, 0.568662479022308, 0.207383045146141});
  expectnear(l, {0.546533892286142, 0.569679924986877, 0.398626134267693, 0.382429998271957, 0.267600428157377});
}

TEST(NodelistBonacich, OwnBetaAndKnownPower) {
  // Undirected path 1-2-3: eigenvalues sqrt 2, 0, -sqrt 2.
  tnodelist g;
  centralitygraph(g, 3, path3, true);
  EXPECT_NEAR(nodelistbeta(g), 0.995 / std::sqrt(2.0), 1e-9);
  double beta = 1E38;
  tsvec out, in;
  bonacichpower(out, in, g, beta, false);
  EXPECT_NEAR(beta, 0.995 / std::sqrt(2.0), 1e-9);
  // Given beta 0.25: (I - bA)^-1 A 1 for A the path, worked by hand:
  // x = A1 + bAx with A1 = (1, 2, 1): x1 = x3 = (1 + 2b) / (1 - 2b^2), x2 = 2 + 2b x1.
  beta = 0.25;
  bonacichpower(out, in, g, beta, false);
  const double x1 = (1 + 2 * 0.25) / (1 - 2 * 0.0625), x2 = 2 + 2 * 0.25 * x1;
  expectnear(out, {x1, x2, x1}, 1e-4);
  expectnear(in, {x1, x2, x1}, 1e-4);
  bonacichpower(out, in, g, beta, true);
  EXPECT_NEAR(out.getvalue(1) * out.getvalue(1) * 2 + out.getvalue(2) * out.getvalue(2), 9, 1e-3);
  // A negative beta makes the centre negative; most entries stay positive.
  beta = -0.25;
  bonacichpower(out, in, g, beta, false);
  const double y1 = (1 - 0.5) / (1 - 2 * 0.0625), y2 = 2 - 0.5 * y1;
  expectnear(out, {y1, y2, y1}, 1e-4);
  // Beta of an arcless list: 0 (largest eigenvalue 0).
  tnodelist empty;
  centralitygraph(empty, 3, {}, false);
  EXPECT_EQ(nodelistbeta(empty), 0);
}

TEST(NodelistEigenvector, MostlyNegativeTurned) {
  // However the decomposition signs its vectors, the scores come out positive.
  for (int n : {2, 3, 5, 8}) {
    arclist ring;
    for (int i = 1; i <= n; ++i) ring.push_back({i, i % n + 1});
    tnodelist g;
    centralitygraph(g, n, ring, true);
    tsvec v;
    double lambda = 0;
    eigenvectorcentrality(v, g, lambda, 0);
    EXPECT_LE(v.negcount(), n / 2) << n;
    for (int i = 1; i <= n; ++i) EXPECT_GT(v.getvalue(i), 0) << n;
  }
}

TEST(NodelistBetweenness, SameScoresOnAnyNumberOfThreads) {
  // Several source blocks, directed arcs at random.
  std::mt19937 gen(5);
  tnodelist g;
  arclist a;
  for (int k = 0; k < 900; ++k) a.push_back({static_cast<int>(gen() % 150) + 1, static_cast<int>(gen() % 150) + 1});
  centralitygraph(g, 150, a, false);
  std::vector<std::vector<double>> runs;
  for (int threads : {1, 2, 8}) {
    sys::setthreadcount(threads);
    tsvec b, r;
    ASSERT_TRUE(betweennessall(b, g, false, true, nullptr));
    reciprocaldistancesum(r, g, false);
    std::vector<double> both = scores(b);
    for (double x : scores(r)) both.push_back(x);
    runs.push_back(both);
  }
  sys::setthreadcount(0);
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], runs[2]);
}

}  // namespace
}  // namespace vt::test
