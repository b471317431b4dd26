// The QAP tests against independent computations: Pearson correlations by
// the two-pass formula, exact p-values by enumerating every permutation, and
// the permutation sequence replayed from the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/urestrictedqap.h"
#include "kernels/qap/utqapcorr.h"
#include "platform/system/parallel.h"

using namespace vt;

namespace {

using perm = std::vector<int>;  // 0-based node images

void setmat(tsmat& m, int n, const std::vector<float>& v) {
  ASSERT_TRUE(m.allocsize(n, n));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m.setvalue(i, j, v[static_cast<std::size_t>((i - 1) * n + (j - 1))]);
}

// Whole numbers 0..4 from a small generator of the test's own.
std::vector<float> whole(int n, std::uint32_t seed) {
  std::vector<float> v(static_cast<std::size_t>(n * n));
  for (float& x : v) {
    seed = seed * 1103515245u + 12345u;
    x = static_cast<float>((seed >> 16) % 5);
  }
  return v;
}

std::vector<float> reals(int n, std::uint32_t seed) {
  std::vector<float> v(static_cast<std::size_t>(n * n));
  for (float& x : v) {
    seed = seed * 1103515245u + 12345u;
    x = static_cast<float>((seed >> 8) % 100000) / 1000.0f - 20;
  }
  return v;
}

bool incells(int i, int j, bool sym) { return sym ? j < i : j != i; }
bool missing(float x) { return static_cast<double>(x) >= 1E37; }

// Two-pass Pearson of a(i, j) with b(p(i), p(j)) over the cell set.
double pearson(const tsmat& a, const tsmat& b, const perm& p, bool sym, bool hasna) {
  const int n = a.nr;
  std::vector<long double> xs, ys;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (!incells(i, j, sym)) continue;
      const float x = a.getvalue(i + 1, j + 1), y = b.getvalue(p[i] + 1, p[j] + 1);
      if (hasna && (missing(x) || missing(y))) continue;
      xs.push_back(x);
      ys.push_back(y);
    }
  const long double m = static_cast<long double>(xs.size());
  const long double mx = std::accumulate(xs.begin(), xs.end(), 0.0L) / m;
  const long double my = std::accumulate(ys.begin(), ys.end(), 0.0L) / m;
  long double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    sxy += (xs[k] - mx) * (ys[k] - my);
    sxx += (xs[k] - mx) * (xs[k] - mx);
    syy += (ys[k] - my) * (ys[k] - my);
  }
  return static_cast<double>(sxy / std::sqrt(sxx * syy));
}

double crossproduct(const tsmat& a, const tsmat& b, const perm& p, bool sym, bool hasna) {
  const int n = a.nr;
  long double s = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (!incells(i, j, sym)) continue;
      const float x = a.getvalue(i + 1, j + 1), y = b.getvalue(p[i] + 1, p[j] + 1);
      if (hasna && (missing(x) || missing(y))) continue;
      s += static_cast<long double>(x) * y;
    }
  return static_cast<double>(s);
}

perm identity(int n) {
  perm p(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 0);
  return p;
}

perm fromtivec(const tivec& v) {
  perm p(static_cast<std::size_t>(v.n));
  for (int i = 1; i <= v.n; ++i) p[static_cast<std::size_t>(i - 1)] = v[i] - 1;
  return p;
}

// The permutations tqapcorr draws from seed: each shuffles the previous one.
std::vector<perm> replay(std::uint32_t seed, int n, std::int64_t count) {
  globalseed = seed;
  tivec p;
  p.allocate(n, false);
  p.n = n;
  for (int i = 1; i <= n; ++i) p[i] = i;
  std::vector<perm> out;
  for (std::int64_t k = 0; k < count; ++k) {
    shuffletivec(p);
    out.push_back(fromtivec(p));
  }
  return out;
}

struct exactp {
  double pgreat, pless;
};

// Over all n! permutations (the identity included), by whole-number cross
// products, so that ties are decided exactly.
exactp enumerate(const tsmat& a, const tsmat& b) {
  const int n = a.nr;
  perm p = identity(n);
  const double obs = crossproduct(a, b, p, false, false);
  std::int64_t ge = 0, le = 0, all = 0;
  do {
    const double s = crossproduct(a, b, p, false, false);
    ge += s >= obs;
    le += s <= obs;
    ++all;
  } while (std::next_permutation(p.begin(), p.end()));
  return {static_cast<double>(ge) / all, static_cast<double>(le) / all};
}

}  // namespace

TEST(Shuffle, RangeAndUniformity) {
  globalseed = 7;
  for (int k = 0; k < 1000; ++k) {
    const std::int32_t r = randomrange(3, 5);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 5);
  }
  // Every permutation of three nodes about equally often.
  globalseed = 99;
  std::vector<int> seen(27, 0);
  tivec v;
  v.allocate(3, false);
  v.n = 3;
  for (int k = 0; k < 60000; ++k) {
    for (int i = 1; i <= 3; ++i) v[i] = i;
    shuffletivec(v);
    seen[static_cast<std::size_t>((v[1] - 1) * 9 + (v[2] - 1) * 3 + (v[3] - 1))]++;
  }
  int kinds = 0;
  for (int c : seen)
    if (c > 0) {
      ++kinds;
      EXPECT_NEAR(c, 10000, 400);
    }
  EXPECT_EQ(kinds, 6);
}

TEST(Qap, ObservedCorrelationOverOffDiagonalCells) {
  tsmat a, b;
  setmat(a, 6, reals(6, 1));
  setmat(b, 6, reals(6, 2));
  tqapcorr q;
  EXPECT_EQ(q.nperm, 20000);
  EXPECT_FALSE(q.sym);
  EXPECT_TRUE(q.hasna);
  q.runobserved(a, b);
  EXPECT_NEAR(q.corr, pearson(a, b, identity(6), false, false), 1E-12);
  // The diagonal never enters.
  a.setvalue(3, 3, 1000);
  q.runobserved(a, b);
  EXPECT_NEAR(q.corr, pearson(a, b, identity(6), false, false), 1E-12);

  // Symmetric data: the lower triangle gives the same correlation.
  tsmat s1, s2;
  std::vector<float> u = reals(6, 3), v = reals(6, 4);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < i; ++j) {
      u[static_cast<std::size_t>(j * 6 + i)] = u[static_cast<std::size_t>(i * 6 + j)];
      v[static_cast<std::size_t>(j * 6 + i)] = v[static_cast<std::size_t>(i * 6 + j)];
    }
  setmat(s1, 6, u);
  setmat(s2, 6, v);
  q.runobserved(s1, s2);
  const double full = q.corr;
  q.sym = true;
  q.runobserved(s1, s2);
  EXPECT_NEAR(q.corr, full, 1E-12);
  EXPECT_NEAR(q.corr, pearson(s1, s2, identity(6), true, false), 1E-12);
}

TEST(Qap, PValuesApproachTheExactOnesOfAllPermutations) {
  tsmat a, b;
  setmat(a, 6, whole(6, 13));
  setmat(b, 6, whole(6, 14));
  const exactp exact = enumerate(a, b);  // 133 of 720 as large as observed
  ASSERT_NEAR(exact.pgreat, 133.0 / 720, 1E-12);
  ASSERT_LT(exact.pgreat, 0.5);

  tqapcorr q;
  globalseed = 2024;
  q.runpermutations(a, b, 20000, true);
  EXPECT_EQ(q.nperm, 20000);
  EXPECT_NEAR(q.pgreat, exact.pgreat, 0.01);
  EXPECT_NEAR(q.pless, exact.pless, 0.01);

  tqapcorr c;
  globalseed = 2024;
  c.runcorrpermutations(a, b, 20000, true);
  EXPECT_NEAR(c.pgreat, exact.pgreat, 0.01);
  EXPECT_NEAR(c.pless, exact.pless, 0.01);
  // The correlation is a monotone function of the cross product here (fixed
  // margins), so the same draws give the same counts.
  EXPECT_EQ(c.pgreat, q.pgreat);
  EXPECT_EQ(c.pless, q.pless);
}

// The permutations are drawn in sequence and evaluated on several threads:
// the p-values and the statistics' record are those of one thread, bit for bit.
TEST(Qap, SeveralThreadsGiveTheResultsOfOne) {
  tsmat a, b;
  setmat(a, 30, reals(30, 5));
  setmat(b, 30, reals(30, 6));
  for (bool corr : {false, true}) {
    std::vector<tqapcorr> runs;
    std::vector<decltype(globalseed + 0)> after;  // the generator once the run is done
    for (int threads : {1, 3, 8}) {
      sys::setthreadcount(threads);
      tqapcorr q;
      globalseed = 4242;
      if (corr) q.runcorrpermutations(a, b, 1001, true);
      else q.runpermutations(a, b, 1001, true);
      runs.push_back(q);
      after.push_back(globalseed);
    }
    sys::setthreadcount(0);
    for (const tqapcorr& q : runs) {
      EXPECT_EQ(q.pgreat, runs[0].pgreat);
      EXPECT_EQ(q.pless, runs[0].pless);
      EXPECT_EQ(q.s.mean, runs[0].s.mean);
      EXPECT_EQ(q.s.mcssq, runs[0].s.mcssq);
      EXPECT_EQ(q.s.min, runs[0].s.min);
      EXPECT_EQ(q.s.max, runs[0].s.max);
    }
    EXPECT_EQ(after[1], after[0]);
    EXPECT_EQ(after[2], after[0]);
  }
}

TEST(Qap, CountsMatchTheReplayedPermutations) {
  // Real values; plain, with missing cells (one in each matrix) and with a
  // symmetric b; both cell sets and both statistics.
  enum kind { plain, withmissing, symmetricb };
  for (kind k : {plain, withmissing, symmetricb}) {
    tsmat a, b;
    setmat(a, 7, reals(7, 21));
    std::vector<float> v = reals(7, 22);
    if (k == symmetricb)
      for (int i = 0; i < 7; ++i)
        for (int j = 0; j < i; ++j) v[static_cast<std::size_t>(j * 7 + i)] = v[static_cast<std::size_t>(i * 7 + j)];
    setmat(b, 7, v);
    if (k == withmissing) {
      b.setvalue(2, 3, 1E38f);
      a.setvalue(5, 1, 1E38f);
    }
    const std::int64_t count = 500;
    const std::vector<perm> ps = replay(77, 7, count);
    for (bool sym : {false, true})
      for (bool corr : {false, true}) {
        SCOPED_TRACE(testing::Message() << "kind " << k << " sym " << sym << " corr " << corr);
        auto stat = [&](const perm& p) {
          return corr ? pearson(a, b, p, sym, true) : crossproduct(a, b, p, sym, true);
        };
        const double obs = stat(identity(7));
        std::int64_t ge = 0, le = 0;
        long double sum = 0;
        for (const perm& p : ps) {
          const double x = stat(p);
          ge += x >= obs;
          le += x <= obs;
          sum += x;
        }
        tqapcorr q;
        q.sym = sym;
        globalseed = 77;
        if (corr) q.runcorrpermutations(a, b, count, true);
        else q.runpermutations(a, b, count, true);
        EXPECT_DOUBLE_EQ(q.pgreat, static_cast<double>(ge + 1) / (count + 1));
        EXPECT_DOUBLE_EQ(q.pless, static_cast<double>(le + 1) / (count + 1));
        EXPECT_NEAR(static_cast<double>(q.s.mean), static_cast<double>(sum / count), 1E-9 * (1 + std::fabs(obs)));
        EXPECT_EQ(q.s.n, count);
        EXPECT_EQ(q.s2.n, corr ? 0 : count);
      }
    // The observed correlation skips the missing cells.
    tqapcorr q;
    q.runobserved(a, b);
    EXPECT_NEAR(q.corr, pearson(a, b, identity(7), false, true), 1E-12);
  }
}

TEST(Qap, IdenticalMatricesAndAutomorphisms) {
  // A directed 4-cycle: its rotations reproduce the alignment.
  tsmat a, b;
  const std::vector<float> cyc = {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
  setmat(a, 4, cyc);
  setmat(b, 4, cyc);
  tqapcorr q;
  q.runobserved(a, b);
  EXPECT_DOUBLE_EQ(q.corr, 1);
  globalseed = 5;
  q.runcorrpermutations(a, b, 99, false);
  std::int64_t ge = 0;
  for (const perm& p : replay(5, 4, 99)) ge += crossproduct(a, b, p, false, false) == 1 * 4;
  EXPECT_GT(ge, 0);
  EXPECT_DOUBLE_EQ(q.pless, 1);
  EXPECT_DOUBLE_EQ(q.pgreat, static_cast<double>(ge + 1) / 100);
  // Without keepstats the report's average and deviation stay 0.
  EXPECT_EQ(q.s.mean, 0);
  EXPECT_EQ(q.s.stddev, 0);
}

TEST(Qap, DegenerateRuns) {
  tsmat a, b;
  setmat(a, 5, std::vector<float>(25, 2));
  setmat(b, 5, reals(5, 8));
  tqapcorr q;
  q.runobserved(a, b);
  EXPECT_EQ(q.corr, 1E38);
  globalseed = 1;
  q.runcorrpermutations(a, b, 50, true);
  EXPECT_EQ(q.pgreat, 1);
  EXPECT_EQ(q.pless, 1);

  tqapcorr z;
  z.runpermutations(a, b, 0, true);
  EXPECT_EQ(z.nperm, 0);
  EXPECT_EQ(z.pgreat, 0);
  EXPECT_EQ(z.pless, 0);
}

TEST(Qap, SameSeedSameResults) {
  tsmat a, b;
  setmat(a, 8, reals(8, 31));
  setmat(b, 8, reals(8, 32));
  auto run = [&](std::uint32_t seed) {
    tqapcorr q;
    globalseed = seed;
    q.runcorrpermutations(a, b, 300, true);
    return std::vector<double>{q.pgreat, q.pless, static_cast<double>(q.s.mean), static_cast<double>(q.s.stddev)};
  };
  EXPECT_EQ(run(42), run(42));
  EXPECT_NE(run(42), run(43));
}

TEST(Qap, PermutationCountsBeyond32Bits) {
  // A count past 2^31 is kept whole (the loop itself is not run here).
  tqapcorr q;
  const std::int64_t big = (std::int64_t{1} << 33) + 5;
  tsmat a, b;
  q.runpermutations(a, b, -big, false);
  EXPECT_EQ(q.nperm, -big);
  EXPECT_EQ(q.pgreat, 0);
}

// ---- restricted test -----------------------------------------------------

namespace {

tivec groups(const std::vector<int>& g) {
  tivec v;
  v.allocate(static_cast<std::int32_t>(g.size()), false);
  v.n = static_cast<std::int32_t>(g.size());
  for (std::size_t k = 0; k < g.size(); ++k) v[static_cast<std::int32_t>(k + 1)] = g[k];
  return v;
}

}  // namespace

TEST(RestrictedQap, OwnCategoriesGiveOne) {
  tsmat a, b;
  setmat(a, 6, reals(6, 41));
  setmat(b, 6, reals(6, 42));
  tivec g = groups({1, 2, 3, 4, 5, 6});
  trqapcorr t;
  trqapcorrrec r;
  ASSERT_TRUE(t.run(a, b, g, 1000, r, 9u));
  EXPECT_EQ(t.ncat, 6);
  EXPECT_EQ(r.nperm, 999);
  EXPECT_EQ(r.pgreat, 1);
  EXPECT_EQ(r.pless, 1);
  EXPECT_NEAR(r.obscorr, pearson(a, b, identity(6), false, false), 1E-12);
  EXPECT_EQ(r.obsn, 30);
  EXPECT_NEAR(r.avgcorr, r.obscorr, 1E-12);

  // Symmetric real-valued data: the permutations run over the lower
  // triangle, the identity still ties with the observed value.
  std::vector<float> u = reals(6, 43), v = reals(6, 44);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < i; ++j) {
      u[static_cast<std::size_t>(j * 6 + i)] = u[static_cast<std::size_t>(i * 6 + j)];
      v[static_cast<std::size_t>(j * 6 + i)] = v[static_cast<std::size_t>(i * 6 + j)];
    }
  tsmat s1, s2;
  setmat(s1, 6, u);
  setmat(s2, 6, v);
  trqapcorr ts;
  ASSERT_TRUE(ts.run(s1, s2, g, 200, r, 9u));
  EXPECT_TRUE(ts.sym);
  EXPECT_EQ(r.obsn, 30);  // observed over every off-diagonal cell
  EXPECT_EQ(r.pgreat, 1);
  EXPECT_EQ(r.pless, 1);
  EXPECT_EQ(ts.s2.mean, 15);  // permuted over the lower triangle

  trqapcorr one;
  ASSERT_TRUE(one.run(a, b, g, 1, r, 9u));
  EXPECT_EQ(r.nperm, 0);
  EXPECT_EQ(r.pgreat, 1);
  EXPECT_EQ(r.pless, 1);
}

TEST(RestrictedQap, PValuesApproachTheExactOnesWithinCategories) {
  tsmat a, b;
  std::vector<float> u = whole(6, 51), v = whole(6, 52);
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = std::min(4.0f, std::floor((u[k] + v[k]) / 2 + 0.5f));
  setmat(a, 6, u);
  setmat(b, 6, v);
  // Categories {1, 3, 5} and {2, 4, 6}: 36 permutations keep them.
  const std::vector<int> cat = {7, 8, 7, 8, 7, 8};
  const double obs = crossproduct(a, b, identity(6), false, false);
  std::int64_t ge = 0, le = 0, all = 0;
  perm p = identity(6);
  do {
    bool keeps = true;
    for (int i = 0; i < 6; ++i)
      keeps =
          keeps && cat[static_cast<std::size_t>(p[static_cast<std::size_t>(i)])] == cat[static_cast<std::size_t>(i)];
    if (!keeps) continue;
    const double s = crossproduct(a, b, p, false, false);
    ge += s >= obs;
    le += s <= obs;
    ++all;
  } while (std::next_permutation(p.begin(), p.end()));
  ASSERT_EQ(all, 36);

  tivec g = groups(cat);
  trqapcorr t;
  trqapcorrrec r;
  ASSERT_TRUE(t.run(a, b, g, 20001, r, 1234u));
  EXPECT_EQ(t.ncat, 2);
  EXPECT_EQ(t.map[1], 1);
  EXPECT_EQ(t.map[2], 2);
  EXPECT_NEAR(r.pgreat, static_cast<double>(ge) / all, 0.01);
  EXPECT_NEAR(r.pless, static_cast<double>(le) / all, 0.01);
  EXPECT_EQ(r.ngreat + r.nless >= r.nperm, true);
}

// A network constant within and between the blocks of the categories (1
// within one, 0 between) against real values: a permutation within the
// categories maps the blocks onto themselves, so every one meets the same
// pairs, read in another order, and ties with the observed correlation:
// both p-values 1. Asymmetric data, symmetric data (the lower triangle) and
// a missing cell (the masked sums).
TEST(RestrictedQap, PermutationsThatKeepTheBlocksAllTie) {
  struct tiedcase {
    const char* name;
    bool symmetric, missingcell;
  };
  const std::vector<int> cat = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  const int n = static_cast<int>(cat.size());
  for (const tiedcase c : {tiedcase{"asymmetric", false, false}, tiedcase{"symmetric", true, false},
                           tiedcase{"a missing cell", false, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<float> blocks(static_cast<std::size_t>(n * n)), v = reals(n, 71);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        blocks[static_cast<std::size_t>(i * n + j)] =
            cat[static_cast<std::size_t>(i)] == cat[static_cast<std::size_t>(j)] ? 1.0f : 0.0f;
        if (c.symmetric && j < i) v[static_cast<std::size_t>(j * n + i)] = v[static_cast<std::size_t>(i * n + j)];
      }
    if (c.missingcell) v[5] = 1E38f;
    tsmat a, b;
    setmat(a, n, blocks);
    setmat(b, n, v);
    tivec g = groups(cat);
    trqapcorr t;
    trqapcorrrec r;
    ASSERT_TRUE(t.run(a, b, g, 2000, r, 17u));
    EXPECT_EQ(t.sym, c.symmetric);
    EXPECT_GT(std::fabs(r.obscorr), 1e-3);
    EXPECT_EQ(r.ngreat, 1999);
    EXPECT_EQ(r.nless, 1999);
    EXPECT_EQ(r.pgreat, 1);
    EXPECT_EQ(r.pless, 1);
  }
}

TEST(RestrictedQap, EmptyGroupIsOneCategory) {
  tsmat a, b;
  setmat(a, 7, reals(7, 61));
  setmat(b, 7, reals(7, 62));
  tivec g;
  trqapcorr t;
  trqapcorrrec r;
  ASSERT_TRUE(t.run(a, b, g, 301, r, 3u));
  ASSERT_EQ(g.n, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(g[i], 1);
  EXPECT_EQ(t.ncat, 1);

  // Replay: the one category vector shuffled further each time.
  globalseed = 3;
  tivec c;
  c.allocate(7, false);
  c.n = 7;
  for (int i = 1; i <= 7; ++i) c[i] = i;
  const double obs = pearson(a, b, identity(7), false, true);
  std::int64_t ge = 0, le = 0;
  for (int k = 0; k < 300; ++k) {
    c.randomlypermute(false);
    const double x = pearson(a, b, fromtivec(c), false, true);
    ge += x >= obs;
    le += x <= obs;
  }
  EXPECT_EQ(r.ngreat, ge);
  EXPECT_EQ(r.nless, le);
}

TEST(RestrictedQap, SeedsAndMissingCells) {
  tsmat a, b;
  setmat(a, 6, reals(6, 71));
  setmat(b, 6, reals(6, 72));
  b.setvalue(2, 3, 1E38f);
  a.setvalue(4, 3, 1E38f);  // meets b's when node 4 goes to 2 and 3 stays
  tstrvec g;                // categories by text
  for (const char* s : {"x", "y", "x", "y", "x", "x"}) g.appendstr(s);
  trqapcorrrec r1, r2, r3;
  trqapcorr t1, t2, t3;
  ASSERT_TRUE(t1.run(a, b, g, 400, r1, 17u));
  ASSERT_TRUE(t2.run(a, b, g, 400, r2, 17u));
  globalseed = 17;  // the generator as the caller seeded it, never the clock
  ASSERT_TRUE(t3.run(a, b, g, 400, r3));
  for (const trqapcorrrec* r : {&r2, &r3}) {
    EXPECT_EQ(r->pgreat, r1.pgreat);
    EXPECT_EQ(r->pless, r1.pless);
    EXPECT_EQ(r->avgcorr, r1.avgcorr);
    EXPECT_EQ(r->sdcorr, r1.sdcorr);
  }
  EXPECT_EQ(r1.obsn, 28);
  EXPECT_NEAR(r1.obscorr, pearson(a, b, identity(6), false, true), 1E-12);
  // The missing cell of b moves with the permutations, the one of a stays:
  // the case count is 28 or 29.
  EXPECT_GT(t1.s2.stddev, 0);

  tivec shortgroup = groups({1, 2, 3});
  trqapcorrrec untouched;
  untouched.nperm = -1;
  trqapcorr t4;
  EXPECT_FALSE(t4.run(a, b, shortgroup, 10, untouched, 1u));
  EXPECT_EQ(untouched.nperm, -1);
}
