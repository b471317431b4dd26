// Non-metric scaling: the Shell-sort order of the pairs, the start, the stopping
// rules, ties, the mirrored similarities and the expected random stress, on
// small configurations whose answers are known by construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/scaling/ug2minissa.h"

namespace vt {
namespace {

// Six points in the plane with all 15 distances distinct.
const double minissaplanted[6][2] = {{0, 0}, {4, 0.5}, {1, 3}, {5, 4.2}, {2.5, 7.3}, {-2, 5.1}};

double planteddistance(int i, int j) {
  return std::hypot(minissaplanted[i - 1][0] - minissaplanted[j - 1][0],
                    minissaplanted[i - 1][1] - minissaplanted[j - 1][1]);
}

// The pairs i > j of the planted points with value f(distance).
template <class F>
tedgelist plantedpairs(F f) {
  tedgelist p;
  EXPECT_TRUE(p.allocsize(15));
  p.clear();
  for (int i = 2; i <= 6; ++i)
    for (int j = 1; j < i; ++j) p.addtie(i, j, f(planteddistance(i, j)));
  return p;
}

void plantedconfig(tsmat& x) {
  ASSERT_TRUE(x.allocsize(6, 2));
  for (int i = 1; i <= 6; ++i)
    for (int m = 1; m <= 2; ++m) x.setvalue(i, m, static_cast<float>(minissaplanted[i - 1][m - 1]));
}

void expectnormalised(const tsmat& x, std::int32_t n, std::int32_t dims) {
  double ss = 0;
  for (int m = 1; m <= dims; ++m) {
    double mean = 0;
    for (int i = 1; i <= n; ++i) {
      mean += x.getvalue(i, m);
      ss += static_cast<double>(x.getvalue(i, m)) * x.getvalue(i, m);
    }
    EXPECT_NEAR(mean / n, 0, 1e-5) << "column " << m;
  }
  EXPECT_NEAR(ss, n, 1e-3 * n);
}

// Stress of the configuration's distances against the planted ones after
// the best scaling: a fit that recovers the configuration up to rotation,
// reflection, shift and scale gives 0.
double recoveryerror(const tsmat& x) {
  double sxy = 0, sxx = 0, syy = 0;
  for (int i = 2; i <= 6; ++i)
    for (int j = 1; j < i; ++j) {
      const double d = std::hypot(x.getvalue(i, 1) - x.getvalue(j, 1), x.getvalue(i, 2) - x.getvalue(j, 2));
      const double t = planteddistance(i, j);
      sxy += d * t, sxx += d * d, syy += t * t;
    }
  return std::sqrt(std::max(0.0, 1 - sxy * sxy / (sxx * syy)));
}

TEST(sortpairs, KeepsTheShellOrderOfTiedValues) {
  // Worked by hand: the gap-2 pass carries the second 1 past the first.
  struct sortcase {
    std::vector<float> values;
    std::int32_t first, last;
    std::vector<float> sorted;
    std::vector<std::int32_t> ids;
  };
  const std::vector<sortcase> cases = {
      {{1, 2, 0, 1}, 1, 4, {0, 1, 1, 2}, {3, 4, 1, 2}},
      {{3, 1, 1}, 1, 3, {1, 1, 3}, {2, 3, 1}},
      {{9, 1, 2, 0, 1, 9}, 2, 5, {9, 0, 1, 1, 2, 9}, {1, 4, 5, 2, 3, 6}},
      {{5}, 1, 1, {5}, {1}},
  };
  for (const sortcase& c : cases) {
    tedgelist p;
    const auto n = static_cast<std::int32_t>(c.values.size());
    ASSERT_TRUE(p.allocsize(n));
    p.clear();
    for (std::int32_t k = 1; k <= n; ++k) p.addtie(k, 100 + k, c.values[static_cast<std::size_t>(k - 1)]);
    sortpairs(p, c.first, c.last, p.id, p.jd);
    for (std::int32_t k = 1; k <= n; ++k) {
      EXPECT_EQ(p.getvalue(k), c.sorted[static_cast<std::size_t>(k - 1)]) << k;
      EXPECT_EQ(p.id.getvalue(k), c.ids[static_cast<std::size_t>(k - 1)]) << k;
      EXPECT_EQ(p.jd.getvalue(k), 100 + c.ids[static_cast<std::size_t>(k - 1)]) << k;
    }
  }
}

TEST(nonmetricmds, PerfectStartEndsAtTheFirstEvaluation) {
  tedgelist p = plantedpairs([](double d) { return d; });
  tsmat x;
  plantedconfig(x);
  tmdsoptions o;
  o.needstart = false;
  std::vector<std::string> lines;
  o.memo = [&lines](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(nonmetricmds(p, x, 6, o, 0, 2));
  EXPECT_EQ(o.fstress, 0);
  EXPECT_EQ(o.iter, 1);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(o.spstrs, 99);  // six objects: below the formula's range
  expectnormalised(x, 6, 2);
  EXPECT_LT(recoveryerror(x), 1e-6);
}

// Kruskal's stress of formula 1 of a configuration against data, worked
// here apart from the kernel: pairs ordered by data (ties by distance),
// disparities by pooling adjacent violators, or the rank images (the k-th
// smallest distance for data rank k).
double independentstress(const std::vector<std::array<double, 3>>& data, const tsmat& x, bool rankimages) {
  std::vector<std::pair<double, double>> vd;  // (data, distance)
  for (const auto& [i, j, v] : data) {
    const int a = static_cast<int>(i), b = static_cast<int>(j);
    vd.push_back({v, std::hypot(x.getvalue(a, 1) - x.getvalue(b, 1), x.getvalue(a, 2) - x.getvalue(b, 2))});
  }
  std::sort(vd.begin(), vd.end());
  if (rankimages) {
    std::vector<double> sorted;
    for (const auto& p : vd) sorted.push_back(p.second);
    std::sort(sorted.begin(), sorted.end());
    double r = 0, d = 0;
    for (std::size_t k = 0; k < vd.size(); ++k) {
      r += (vd[k].second - sorted[k]) * (vd[k].second - sorted[k]);
      d += vd[k].second * vd[k].second;
    }
    return std::sqrt(r / d);
  }
  std::vector<std::pair<double, int>> blocks;  // sum, count
  for (const auto& p : vd) {
    blocks.push_back({p.second, 1});
    while (blocks.size() > 1 && blocks[blocks.size() - 2].first / blocks[blocks.size() - 2].second >
                                    blocks.back().first / blocks.back().second) {
      blocks[blocks.size() - 2].first += blocks.back().first;
      blocks[blocks.size() - 2].second += blocks.back().second;
      blocks.pop_back();
    }
  }
  double r = 0, d = 0;
  std::size_t k = 0;
  for (const auto& b : blocks)
    for (int c = 0; c < b.second; ++c, ++k) {
      r += (vd[k].second - b.first / b.second) * (vd[k].second - b.first / b.second);
      d += vd[k].second * vd[k].second;
    }
  return std::sqrt(r / d);
}

// Twelve points: 66 ranks pin a configuration down to a similarity transform.
const double minissatwelve[12][2] = {{0, 0},   {3, 1}, {1, 4}, {5, 5},  {-2, 3},  {4, -2},
                                     {-1, -3}, {6, 2}, {2, 7}, {-4, 0}, {0.5, 2}, {3.5, 3.5}};

double twelvedistance(int i, int j) {
  return std::hypot(minissatwelve[i - 1][0] - minissatwelve[j - 1][0],
                    minissatwelve[i - 1][1] - minissatwelve[j - 1][1]);
}

// The pairs i > j of the twelve points valued f(distance, i, j), and the
// same as (i, j, value as stored) for the independent stress.
template <class F>
void twelvepairs(tedgelist& p, std::vector<std::array<double, 3>>& data, F f) {
  ASSERT_TRUE(p.allocsize(66));
  p.clear();
  for (int i = 2; i <= 12; ++i)
    for (int j = 1; j < i; ++j) {
      const double v = f(twelvedistance(i, j), i, j);
      p.addtie(i, j, v);
      data.push_back({double(i), double(j), static_cast<double>(static_cast<float>(v))});
    }
}

TEST(nonmetricmds, TorscaStartRecoversAPlantedConfiguration) {
  // Any increasing transform of the distances gives the same ranks.
  tedgelist p;
  std::vector<std::array<double, 3>> data;
  twelvepairs(p, data, [](double d, int, int) { return std::exp(d / 4); });
  tsmat x;
  tmdsoptions o;
  std::vector<std::string> lines;
  o.memo = [&lines](const std::string& l) { lines.push_back(l); };
  ASSERT_TRUE(nonmetricmds(p, x, 12, o, 0, 2));
  ASSERT_EQ(x.nr, 12);
  ASSERT_EQ(x.nc, 2);
  EXPECT_LT(o.fstress, 0.01) << o.iter;
  // The run ends below crit in either phase, with that phase's disparities.
  const double images = independentstress(data, x, true), pooled = independentstress(data, x, false);
  EXPECT_TRUE(std::fabs(o.fstress - images) < 1e-6 || std::fabs(o.fstress - pooled) < 1e-6)
      << o.fstress << " " << images << " " << pooled;
  EXPECT_LE(pooled, images + 1e-9);
  EXPECT_LE(o.iter, o.lastit + 1);
  // Distances proportional to the planted ones, up to a small ordinal slack.
  double sxy = 0, sxx = 0, syy = 0;
  for (int i = 2; i <= 12; ++i)
    for (int j = 1; j < i; ++j) {
      const double d = std::hypot(x.getvalue(i, 1) - x.getvalue(j, 1), x.getvalue(i, 2) - x.getvalue(j, 2));
      const double t = twelvedistance(i, j);
      sxy += d * t, sxx += d * d, syy += t * t;
    }
  EXPECT_GT(sxy / std::sqrt(sxx * syy), 0.995);
  expectnormalised(x, 12, 2);
  for (const std::string& l : lines) {
    EXPECT_EQ(l.rfind("Stress = ", 0), 0u) << l;
    EXPECT_EQ(l.size(), 19u) << l;  // the value in a field of 10
  }
  EXPECT_FALSE(lines.empty());
  // The pair list ends holding the final distances, grown by two cells.
  EXPECT_GE(p.getallocn(), 68);
  ASSERT_EQ(p.n, 66);
  for (int k = 1; k <= 66; ++k) {
    const int a = p.id.getvalue(k), b = p.jd.getvalue(k);
    EXPECT_NEAR(p.getvalue(k), std::hypot(x.getvalue(a, 1) - x.getvalue(b, 1), x.getvalue(a, 2) - x.getvalue(b, 2)),
                1e-5);
  }
}

TEST(nonmetricmds, NoisyRanksEndWithMonotoneRegression) {
  // Ranks no configuration in the plane fits: both phases run and the final
  // stress is that of the pooled disparities.
  tedgelist p;
  std::vector<std::array<double, 3>> data;
  twelvepairs(p, data, [](double d, int i, int j) { return d + 1.5 * std::sin(7.0 * i + 3.0 * j); });
  tsmat x;
  tmdsoptions o;
  ASSERT_TRUE(nonmetricmds(p, x, 12, o, 0, 2));
  EXPECT_GT(o.fstress, o.crit);
  EXPECT_GT(o.iter, o.mint);
  EXPECT_NEAR(o.fstress, independentstress(data, x, false), 1e-5);
  expectnormalised(x, 12, 2);
}

TEST(nonmetricmds, MirroredSimilaritiesScaleLikeDissimilarities) {
  tedgelist d = plantedpairs([](double v) { return v; });
  tedgelist s = plantedpairs([](double v) { return 20 - v; });
  tsmat xd, xs;
  tmdsoptions od, os;
  ASSERT_TRUE(nonmetricmds(d, xd, 6, od, 0, 2));
  ASSERT_TRUE(nonmetricmds(s, xs, 6, os, 1, 2));
  EXPECT_EQ(od.fstress, os.fstress);
  EXPECT_EQ(od.iter, os.iter);
  for (int i = 1; i <= 6; ++i)
    for (int m = 1; m <= 2; ++m) EXPECT_EQ(xd.getvalue(i, m), xs.getvalue(i, m));
}

// Two pairs tied in the data (or within eps) whose planted distances
// differ: the primary approach orders them by distance, so the planted
// configuration is still a perfect fit.
TEST(nonmetricmds, TiedDataGetDifferentDisparities) {
  // The two smallest planted distances, swapped by a hair in the data.
  std::vector<double> all;
  for (int i = 2; i <= 6; ++i)
    for (int j = 1; j < i; ++j) all.push_back(planteddistance(i, j));
  std::sort(all.begin(), all.end());
  const double lo = all[0], next = all[1];
  struct tiecase {
    double hair;  // the data of the larger distance, relative to lo
    extended eps;
    bool perfect;
  };
  for (const tiecase& c : {tiecase{0, 1e-15L, true}, tiecase{-0.01, 0.02L, true}, tiecase{-0.01, 1e-15L, false}}) {
    tedgelist p = plantedpairs([&](double d) { return d == next ? lo + c.hair : d; });
    tsmat x;
    plantedconfig(x);
    tmdsoptions o;
    o.needstart = false;
    o.eps = c.eps;
    ASSERT_TRUE(nonmetricmds(p, x, 6, o, 0, 2));
    if (c.perfect) {
      EXPECT_EQ(o.fstress, 0) << c.hair;
      EXPECT_EQ(o.iter, 1);
    } else {
      EXPECT_GT(o.iter, 1) << "a reversed pair is no perfect fit";
    }
  }
}

TEST(nonmetricmds, PhasesStoppedAtTheirMaximumReturnToTheirBest) {
  // With a phase maximum of one iteration no move survives: each phase
  // restores the configuration it began with.
  tedgelist p = plantedpairs([](double d) { return d * d; });
  tsmat x, start;
  ASSERT_TRUE(x.allocsize(6, 2));
  const float pts[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 0.5}, {0.5, 2}};
  for (int i = 1; i <= 6; ++i)
    for (int m = 1; m <= 2; ++m) x.setvalue(i, m, pts[i - 1][m - 1]);
  tmdsoptions o;
  o.needstart = false;
  o.mint = 0;
  o.maxt = 1;
  int lines = 0;
  o.memo = [&lines](const std::string&) { ++lines; };
  ASSERT_TRUE(start.copyvalues(x));
  ASSERT_TRUE(nonmetricmds(p, x, 6, o, 0, 2));
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(o.iter, 2);  // phase 1 at 1, phase 2 at 2
  EXPECT_GT(o.fstress, 0);
  // The start, centred and scaled.
  double ss = 0, mean[2] = {0, 0};
  for (int i = 1; i <= 6; ++i)
    for (int m = 0; m < 2; ++m) mean[m] += pts[i - 1][m] / 6.0;
  for (int i = 1; i <= 6; ++i)
    for (int m = 0; m < 2; ++m) ss += (pts[i - 1][m] - mean[m]) * (pts[i - 1][m] - mean[m]);
  for (int i = 1; i <= 6; ++i)
    for (int m = 1; m <= 2; ++m)
      EXPECT_NEAR(x.getvalue(i, m), (pts[i - 1][m - 1] - mean[m - 1]) * std::sqrt(6 / ss), 1e-5);

  // A longer run must end no worse than where the limited one stopped.
  tsmat y;
  ASSERT_TRUE(y.copyvalues(start));
  tedgelist q = plantedpairs([](double d) { return d * d; });
  tmdsoptions full;
  full.needstart = false;
  ASSERT_TRUE(nonmetricmds(q, y, 6, full, 0, 2));
  EXPECT_LE(full.fstress, o.fstress);
  expectnormalised(y, 6, 2);
}

TEST(nonmetricmds, ExpectedRandomStress) {
  struct spcase {
    std::int32_t n, dims;
    double expected;  // worked from the formula
  };
  for (const spcase& c : {spcase{9, 2, 99}, spcase{61, 2, 99}, spcase{30, 6, 99}, spcase{10, 2, 0.1549175217},
                          spcase{60, 5, 0.2930448596}, spcase{30, 1, 0.5184048083}})
    EXPECT_NEAR(static_cast<double>(randomstress(c.n, c.dims)), c.expected, 1e-9) << c.n << " " << c.dims;

  // And as a run reports it: twelve points on a circle in two dimensions.
  tedgelist p;
  ASSERT_TRUE(p.allocsize(66));
  p.clear();
  for (int i = 2; i <= 12; ++i)
    for (int j = 1; j < i; ++j) p.addtie(i, j, std::fabs(std::sin((i - j) * M_PI / 12)));
  tsmat x;
  tmdsoptions o;
  ASSERT_TRUE(nonmetricmds(p, x, 12, o, 0, 2));
  const double ln = std::log(12.0), l2 = std::log(2.0);
  EXPECT_NEAR(static_cast<double>(o.spstrs),
              (588.35 * std::sqrt(ln) - 307.26 * std::sqrt(l2) - 2.54 * 12 + 33.8 * 2 - 524.25) / 1000, 1e-9);
  EXPECT_LT(o.fstress, 0.01);
}

TEST(nonmetricmds, RefusesInputItCannotScale) {
  struct refusecase {
    std::int32_t n, dims;
    bool zeros;
    std::string message;
  };
  const std::vector<refusecase> cases = {
      {4, 0, false, "Non-metric MDS needs at least one dimension."},
      {2, 1, false, "Non-metric MDS needs at least three objects in one dimension."},
      {1, 2, false, "Non-metric MDS needs at least two objects."},
      {4, 2, true, "Every proximity is zero or missing: there is nothing to scale."},
  };
  for (const refusecase& c : cases) {
    tedgelist p;
    ASSERT_TRUE(p.allocsize(c.n * (c.n - 1) / 2 + 1));
    p.clear();
    for (int i = 2; i <= c.n; ++i)
      for (int j = 1; j < i; ++j) p.addtie(i, j, c.zeros ? 0 : i + j);
    EXPECT_EQ(nonmetricmdsrefusal(p, c.n, c.dims), c.message);
    tsmat x;
    tmdsoptions o;
    EXPECT_FALSE(nonmetricmds(p, x, c.n, o, 0, c.dims));
  }
  // A caller's start of coinciding points (no spread to normalise), and one
  // with fewer rows than points (nothing to move): no success said for either.
  for (const std::int32_t rows : {6, 3}) {
    tedgelist p = plantedpairs([](double d) { return d; });
    tsmat x;
    ASSERT_TRUE(x.allocsize(rows, 2));
    tmdsoptions o;
    o.needstart = false;
    EXPECT_FALSE(nonmetricmds(p, x, 6, o, 0, 2)) << rows;
  }
}

}  // namespace
}  // namespace vt
