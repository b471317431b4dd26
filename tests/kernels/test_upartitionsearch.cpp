#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/random/urangen.h"
#include "platform/system/progress.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

void pssetpart(sivector& v, std::initializer_list<int> x) {
  ASSERT_EQ(v.allocsize(static_cast<std::int32_t>(x.size())), 0);
  std::int32_t i = 1;
  for (int g : x) v[i++] = static_cast<smallint>(g);
}

std::vector<int> psvalues(const sivector& v) {
  std::vector<int> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v[i]);
  return r;
}

// Within-group sum of integer distances |i - j| * w(i, j): exact in extended.
struct psspreadcost {
  std::vector<std::vector<int>> d;
  int calls = 0;
  extended operator()(const sivector& p, smallint&) {
    ++calls;
    extended c = 0;
    for (std::size_t i = 1; i < d.size(); ++i)
      for (std::size_t j = 1; j < i; ++j)
        if (p[static_cast<std::int32_t>(i)] == p[static_cast<std::int32_t>(j)]) c += d[i][j];
    return c;
  }
  extended move(const sivector& p, std::int32_t item, std::int32_t group, extended current) {
    ++calls;
    extended c = current;
    for (std::size_t j = 1; j < d.size(); ++j) {
      if (static_cast<std::int32_t>(j) == item) continue;
      if (p[static_cast<std::int32_t>(j)] == p[item]) c -= d[item][j];
      if (p[static_cast<std::int32_t>(j)] == group) c += d[item][j];
    }
    return c;
  }
};

psspreadcost psrandomspread(std::int32_t n, std::uint32_t seed) {
  psspreadcost s;
  s.d.assign(n + 1, std::vector<int>(n + 1, 0));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      seed = seed * 1103515245u + 12345u;
      s.d[i][j] = s.d[j][i] = static_cast<int>((seed >> 16) % 10);
    }
  return s;
}

}  // namespace

TEST(Seedpartition, ThirdSeedIsTheItemLeastSimilarToSomeSeed) {
  // Similarities of 4 items: 1 and 2 are the least similar pair (seeds 1 = 2, 2 = 1).
  smatrix m;
  ASSERT_EQ(m.allocsize(4, 4), 0);
  const float s[4][4] = {{0, 1, 5, 6}, {1, 0, 3, 4}, {5, 3, 0, 8}, {6, 4, 8, 0}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m.setvalue(i + 1, j + 1, s[i][j]);
  sivector part;
  seedpartition(m, part, 3, true);
  // Item 2 seeds group 1, item 1 group 2; the smallest similarity to a seed
  // from a non-seed is s(2, 3) = 3, so item 3 seeds group 3; item 4 is most
  // similar to item 3 (8).
  EXPECT_EQ(psvalues(part), (std::vector<int>{2, 1, 3, 3}));
  seedpartition(m, part, 2, true);
  // Items 3 and 4 are nearer seed 2 (item 1): 5 > 3 and 6 > 4.
  EXPECT_EQ(psvalues(part), (std::vector<int>{2, 1, 2, 2}));
  seedpartition(m, part, 1, true);
  EXPECT_EQ(psvalues(part), (std::vector<int>{1, 1, 1, 1}));
}

TEST(Tabusearch, OneGroupGivesTheStartCost) {
  psspreadcost s = psrandomspread(5, 7);
  sivector part;
  pssetpart(part, {0, 1, 1, 1, 1});  // group 0 is not checked with one group
  float best = 0;
  auto cost = [&](const sivector& p, smallint& e) { return s(p, e); };
  EXPECT_EQ(tabusearch(part, best, 5, -1, 1, 5, 3, cost), 0);
  smallint e = 0;
  sivector all;
  pssetpart(all, {0, 1, 1, 1, 1});
  EXPECT_EQ(best, static_cast<float>(s(all, e)));
  EXPECT_EQ(psvalues(part), (std::vector<int>{0, 1, 1, 1, 1}));
}

TEST(Tabusearch, InvalidStartIsRefused) {
  for (auto start : {std::vector<int>{0, 1, 2, 2}, std::vector<int>{1, 3, 2, 2}}) {
    sys::scriptedhandler().shown.clear();
    sivector part;
    ASSERT_EQ(part.allocsize(4), 0);
    for (int i = 0; i < 4; ++i) part[i + 1] = static_cast<smallint>(start[i]);
    float best = 0;
    int calls = 0;
    try {
      tabusearch(part, best, 4, -1, 2, 5, 3, [&](const sivector&, smallint&) { return ++calls, 0.0L; });
      ADD_FAILURE();
    } catch (const efailure& e) {
      EXPECT_EQ(std::string(e.what()), "ERROR: Starting partition in TABU procedure is invalid.");
    }
    EXPECT_EQ(best, 1E38f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(test::shownmessages().empty());
  }
}

TEST(Tabusearch, StartBelowTargetIsKept) {
  psspreadcost s = psrandomspread(6, 3);
  sivector part;
  pssetpart(part, {1, 2, 1, 2, 1, 2});
  float best = 0;
  EXPECT_EQ(tabusearch(part, best, 6, 1E30f, 2, 5, 3, [&](const sivector& p, smallint& e) { return s(p, e); }), 0);
  smallint e = 0;
  EXPECT_EQ(best, static_cast<float>(s(part, e)));
  EXPECT_EQ(psvalues(part), (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

TEST(Tabusearch, ErrorFlagEndsTheSearch) {
  sivector part;
  pssetpart(part, {1, 2, 1, 2});
  float best = 0;
  int calls = 0;
  auto cost = [&](const sivector&, smallint& e) {
    if (++calls == 3) e = 4;
    return static_cast<extended>(calls);
  };
  EXPECT_EQ(tabusearch(part, best, 4, -1, 2, 5, 3, cost), 4);
  EXPECT_EQ(calls, 3);
}

// n = 8, k = 2: every one of the 127 two-group partitions of a blockmodel
// cost (the squared deviations of the ties from their block means); the
// search finds the best one, the planted groups {1,2,5,6} {3,4,7,8}.
TEST(Tabusearch, ReachesTheExhaustiveOptimumOfABlockFit) {
  smatrix data;
  ASSERT_EQ(data.allocsize(8, 8), 0);
  const char* rows[8] = {"01101100", "00001111", "00000011", "00000111",
                         "11010000", "10000000", "00110101", "00110010"};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) data.setvalue(i + 1, j + 1, rows[i][j] == '1' ? 1.0f : 0.0f);
  auto cost = [&](const sivector& p, smallint& e) -> extended {
    smatrix image;
    if (blockimage(data, image, p, 2, false) != 0) return e = 1, 0;
    extended sse = 0;
    for (std::int32_t i = 1; i <= 8; ++i)
      for (std::int32_t j = 1; j <= 8; ++j) {
        if (i == j) continue;
        const extended d = data.getvalue(i, j) - image.getvalue(p[i], p[j]);
        sse += d * d;
      }
    return sse;
  };
  float optimum = 1E38f;
  std::vector<int> argbest;
  sivector p;
  ASSERT_EQ(p.allocsize(8), 0);
  for (int mask = 1; mask < 128; ++mask) {  // node 8 stays in group 1
    for (int i = 0; i < 8; ++i) p[i + 1] = static_cast<smallint>((mask >> i & 1) + 1);
    smallint e = 0;
    const float c = static_cast<float>(cost(p, e));
    if (c < optimum) optimum = c, argbest = psvalues(p);
  }
  EXPECT_EQ(argbest, (std::vector<int>{2, 2, 1, 1, 2, 2, 1, 1}));
  sivector part;
  pssetpart(part, {1, 2, 1, 2, 1, 2, 1, 2});
  float best = 0;
  ASSERT_EQ(tabusearch(part, best, 8, -1, 2, 10, 3, cost), 0);
  EXPECT_EQ(best, optimum);
  EXPECT_EQ(psvalues(part), (std::vector<int>{1, 1, 2, 2, 1, 1, 2, 2}));
}

TEST(Tabusearch, MoveCostGivesTheSameSearch) {
  for (std::int32_t k : {2, 3, 4}) {
    psspreadcost a = psrandomspread(20, 11), b = a;
    sivector pa, pb;
    ASSERT_EQ(pa.allocsize(20), 0);
    ASSERT_EQ(pb.allocsize(20), 0);
    for (std::int32_t i = 1; i <= 20; ++i) pa[i] = pb[i] = static_cast<smallint>((i - 1) % k + 1);
    float besta = 0, bestb = 0;
    tabusearch(pa, besta, 20, -1, k, 8, 4, [&](const sivector& p, smallint& e) { return a(p, e); });
    tabusearch(
        pb, bestb, 20, -1, k, 8, 4, [&](const sivector& p, smallint& e) { return b(p, e); },
        [&](const sivector& p, std::int32_t i, std::int32_t g, extended cur, smallint&) {
          return b.move(p, i, g, cur);
        });
    EXPECT_EQ(besta, bestb);
    EXPECT_EQ(psvalues(pa), psvalues(pb));
    EXPECT_EQ(a.calls, b.calls);
  }
}

TEST(Tabusearch, EmptyGroupIsFilledFirst) {
  psspreadcost s = psrandomspread(6, 5);
  sivector part;
  pssetpart(part, {1, 1, 1, 1, 1, 1});
  float best = 0;
  std::vector<int> first;
  auto cost = [&](const sivector& p, smallint& e) {
    if (first.empty()) first = psvalues(p);
    return s(p, e);
  };
  tabusearch(part, best, 6, -1, 3, 5, 3, cost);
  // The start is costed as given; then items 1 and 2 fill groups 2 and 3.
  EXPECT_EQ(first, (std::vector<int>{1, 1, 1, 1, 1, 1}));
  for (int g : psvalues(part)) EXPECT_TRUE(g >= 1 && g <= 3);
  std::vector<int> sizes(4, 0);
  for (int g : psvalues(part)) ++sizes[g];
  EXPECT_GT(sizes[2], 0);
  EXPECT_GT(sizes[3], 0);
}

namespace {

// Genes that match a fixed pattern: na = 6 in 1..3, nb = 4 in 1..2.
extended psmatches(const sivector& g) {
  const int want[10] = {1, 2, 3, 1, 2, 3, 2, 1, 2, 1};
  extended f = 1;
  for (int i = 0; i < 10; ++i) f += g[i + 1] == want[i] ? 1 : 0;
  return f;
}

}  // namespace

TEST(Gapartitionsearch, SeededRunsRepeat) {
  auto run = [](std::vector<int>& genes) {
    globalseed = 99;
    randintseed = -17;
    sivector part;
    pssetpart(part, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    double best = 0;
    EXPECT_EQ(gapartitionsearch(part, best, psmatches, 0.05, 1E30, 6, 4, 3, 2, 40, 21), 0);
    genes = psvalues(part);
    return best;
  };
  std::vector<int> g1, g2;
  const double b1 = run(g1), b2 = run(g2);
  EXPECT_EQ(b1, b2);
  EXPECT_EQ(g1, g2);
  sivector v;
  ASSERT_EQ(v.allocsize(10), 0);
  for (int i = 0; i < 10; ++i) v[i + 1] = static_cast<smallint>(g1[i]);
  EXPECT_EQ(b1, psmatches(v));
  EXPECT_GE(b1, 8);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(g1[i] >= 1 && g1[i] <= 3);
  for (int i = 6; i < 10; ++i) EXPECT_TRUE(g1[i] >= 1 && g1[i] <= 2);
}

TEST(Gapartitionsearch, TargetMetAtStartStillRunsOneGeneration) {
  sys::testprogress gauge;
  globalseed = 5;
  randintseed = -3;
  sivector part;
  pssetpart(part, {1, 2, 3, 1, 2, 3, 2, 1, 2, 1});  // the pattern itself
  double best = 0;
  int calls = 0;
  auto fitness = [&](const sivector& g) { return ++calls, psmatches(g); };
  EXPECT_EQ(gapartitionsearch(part, best, fitness, 0.1, 5, 6, 4, 3, 2, 100, 7), 0);
  EXPECT_EQ(calls, 16);  // 8 members (7 made even), evaluated at the start and once more
  EXPECT_EQ(best, 11);
  EXPECT_EQ(gauge.messages, std::vector<std::string>{"Calculating ..."});
  EXPECT_EQ(gauge.starts, 1);
  EXPECT_EQ(gauge.dones, 1);
  EXPECT_EQ(gauge.checks, 0);  // the stop button is not polled
}

TEST(Gapartitionsearch, GaugeStepsWithTheGenerations) {
  sys::testprogress gauge;
  globalseed = 1;
  sivector part;
  pssetpart(part, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  double best = 0;
  gapartitionsearch(part, best, psmatches, 0.05, 1E30, 6, 4, 3, 2, 30, 4);
  EXPECT_EQ(gauge.positions, (std::vector<std::int64_t>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
  EXPECT_EQ(gauge.checks, 0);
}
