// Girvan-Newman division: edge betweenness of small graphs worked by hand,
// the steps on Zachary's karate club against partitions worked out with
// networkx (the same rule: every edge at the rounded maximum removed at
// once), the kept values against a recomputation from scratch, and the
// same bits on any number of threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "kernels/groups/ugirvannewman.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "tests/kernels/graphs.h"

namespace vt::test {
namespace {

// The n x n cells of a matrix, row by row.
std::vector<float> cellsof(const tsmat& e) {
  std::vector<float> c;
  for (std::int32_t i = 1; i <= e.nr; ++i)
    for (std::int32_t j = 1; j <= e.nc; ++j) c.push_back(e.getvalue(i, j));
  return c;
}

// Records the matrix handed over and the edges removed.
struct recorder : gnlistener {
  bool matrix = true;
  std::vector<std::vector<float>> seen;
  std::vector<std::pair<std::int32_t, std::int32_t>> removals;
  std::vector<std::int64_t> arcsleft;
  bool wantsmatrix() const override { return matrix; }
  void betweenness(const tsmat& e) override { seen.push_back(cellsof(e)); }
  void removed(std::int32_t i, std::int32_t j, float, std::int64_t arcs) override {
    removals.push_back({i, j});
    arcsleft.push_back(arcs);
  }
};

std::vector<std::int32_t> partition(const gndivider& d) { return {d.components().begin() + 1, d.components().end()}; }

TEST(Girvannewman, EdgeBetweennessAndFirstStepOfSmallGraphs) {
  struct graphcase {
    const char* name;
    std::int32_t n;
    edges e;
    std::vector<std::pair<std::pair<int, int>, float>> cells;  // (v, w) and its betweenness
    std::vector<std::pair<std::int32_t, std::int32_t>> removed;
    std::vector<std::int32_t> after;
  };
  const std::vector<graphcase> cases = {
      // The middle edge of 1-2-3-4 carries 4 pairs, each outer edge 3.
      {"path",
       4,
       {{1, 2}, {2, 3}, {3, 4}},
       {{{2, 3}, 4}, {{3, 2}, 4}, {{1, 2}, 3}, {{4, 3}, 3}},
       {{3, 2}},
       {1, 1, 2, 2}},
      // Every edge of the 4-cycle carries 2 (its pair, and half of each opposite pair).
      {"cycle",
       4,
       {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
       {{{1, 2}, 2}, {{4, 1}, 2}, {{3, 4}, 2}},
       {{2, 1}, {3, 2}, {4, 1}, {4, 3}},
       {1, 2, 3, 4}},
      // Triangles 1-2-3 and 4-5-6 bridged by 3-4: the bridge carries 3 x 3 pairs.
      {"bridge",
       6,
       {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}},
       {{{3, 4}, 9}, {{4, 3}, 9}, {{1, 2}, 1}, {{1, 3}, 4}, {{3, 1}, 4}, {{5, 6}, 1}},
       {{4, 3}},
       {1, 1, 1, 2, 2, 2}},
  };
  for (const graphcase& c : cases) {
    SCOPED_TRACE(c.name);
    tnodelist g;
    build(g, c.n, c.e, true);
    tsmat e;
    gnedgebetweenness(e, g);
    for (const auto& [cell, want] : c.cells) EXPECT_FLOAT_EQ(e.getvalue(cell.first, cell.second), want);
    for (std::int32_t v = 1; v <= c.n; ++v) EXPECT_EQ(e.getvalue(v, v), 0);
    gndivider d(g);
    recorder r;
    ASSERT_EQ(d.step(&r), gnstep::removed);
    EXPECT_EQ(r.removals, c.removed);
    EXPECT_EQ(partition(d), c.after);
    EXPECT_EQ(r.arcsleft.back(), 2 * static_cast<std::int64_t>(c.e.size() - c.removed.size()));
    EXPECT_EQ(g.countarcs(), r.arcsleft.back());
  }
}

TEST(Girvannewman, EdgelessGraphAndStop) {
  tnodelist g;
  build(g, 3, {}, true);
  gndivider d(g);
  EXPECT_EQ(d.step(nullptr), gnstep::nothing);
  EXPECT_EQ(d.clusters(), 3);
  EXPECT_EQ(partition(d), (std::vector<std::int32_t>{1, 2, 3}));

  // A stop during the searches removes nothing.
  tnodelist h;
  build(h, 4, {{1, 2}, {2, 3}, {3, 4}}, true);
  gndivider s(h);
  {
    sys::testprogress stop(1);
    sys::progressscope scope("Girvan-Newman", 4);
    EXPECT_EQ(s.step(nullptr), gnstep::stopped);
  }
  EXPECT_EQ(h.countarcs(), 6);
  EXPECT_EQ(s.step(nullptr), gnstep::removed);
}

// Judged arc by arc: 1 -> 2, 3 -> 2, 2 -> 4 carry 2, 2 and 3 (the paths
// 1-2-4 and 3-2-4), so 2 -> 4 goes alone and the others stay; a maximum
// below the floor removes nothing.
TEST(Girvannewman, EachArcOnItsOwnValue) {
  tnodelist g;
  build(g, 4, {{1, 2}, {3, 2}, {2, 4}}, false);
  gnrule rule;
  rule.decimals = 3;
  rule.eacharc = true;
  recorder r;
  r.matrix = false;
  gndivider d(g, rule);
  EXPECT_EQ(d.step(&r), gnstep::removed);
  EXPECT_EQ(r.removals, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 4}}));
  EXPECT_EQ(d.arcs(), 2);
  EXPECT_EQ(d.step(&r), gnstep::removed);
  EXPECT_EQ(d.arcs(), 0);
  EXPECT_EQ(d.clusters(), 4);

  tnodelist h;
  build(h, 3, {{1, 2}, {2, 3}}, true);
  rule.least = 2.5f;  // the middle arcs carry 2
  gndivider f(h, rule);
  EXPECT_EQ(f.step(nullptr), gnstep::nothing);
  EXPECT_EQ(h.countarcs(), 4);
}

const edges karate = {{1, 2},   {1, 3},   {1, 4},   {1, 5},   {1, 6},   {1, 7},   {1, 8},   {1, 9},   {1, 11},
                      {1, 12},  {1, 13},  {1, 14},  {1, 18},  {1, 20},  {1, 22},  {1, 32},  {2, 3},   {2, 4},
                      {2, 8},   {2, 14},  {2, 18},  {2, 20},  {2, 22},  {2, 31},  {3, 4},   {3, 8},   {3, 9},
                      {3, 10},  {3, 14},  {3, 28},  {3, 29},  {3, 33},  {4, 8},   {4, 13},  {4, 14},  {5, 7},
                      {5, 11},  {6, 7},   {6, 11},  {6, 17},  {7, 17},  {9, 31},  {9, 33},  {9, 34},  {10, 34},
                      {14, 34}, {20, 34}, {24, 26}, {24, 30}, {26, 25}, {28, 24}, {28, 25}, {28, 34}, {29, 34},
                      {30, 27}, {31, 33}, {31, 34}, {32, 25}, {32, 26}, {32, 29}, {32, 33}, {32, 34}, {33, 15},
                      {33, 16}, {33, 19}, {33, 21}, {33, 23}, {33, 24}, {33, 30}, {33, 34}, {34, 15}, {34, 16},
                      {34, 19}, {34, 21}, {34, 23}, {34, 24}, {34, 27}, {34, 30}};

TEST(Girvannewman, KarateClubSplitsAsWorkedOutElsewhere) {
  tnodelist g;
  build(g, 34, karate, true);
  gndivider d(g);
  recorder r;
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> recorded;
  std::set<std::int32_t> counts;
  std::int32_t steps = 0;
  while (d.clusters() < 5 || steps == 0) {
    // The kept values are those a recomputation from scratch gives, bit for bit.
    tsmat fresh;
    gnedgebetweenness(fresh, g);
    ASSERT_EQ(d.step(&r), gnstep::removed);
    ++steps;
    ASSERT_EQ(r.seen.back(), cellsof(fresh)) << steps;
    if (counts.insert(d.clusters()).second) recorded.push_back({d.clusters(), partition(d)});
  }
  EXPECT_EQ(steps, 21);
  const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> want = {
      {1, std::vector<std::int32_t>(34, 1)},
      {2, {1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {3, {1, 1, 2, 1, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {4, {1, 1, 2, 1, 3, 3, 3, 1, 2, 4, 3, 1, 1, 1, 2, 2, 3, 1, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {5, {1, 1, 2, 1, 3, 3, 3, 1, 4, 5, 3, 1, 1, 1, 4, 4, 3, 1, 4, 1, 4, 1, 4, 4, 2, 2, 4, 2, 2, 4, 4, 2, 4, 4}}};
  EXPECT_EQ(recorded, want);
  // Step 10 removed the two edges tied at the maximum together.
  EXPECT_EQ(r.removals[0], (std::pair<std::int32_t, std::int32_t>{32, 1}));
  EXPECT_EQ(r.removals[9], (std::pair<std::int32_t, std::int32_t>{8, 3}));
  EXPECT_EQ(r.removals[10], (std::pair<std::int32_t, std::int32_t>{14, 3}));
}

TEST(Girvannewman, SameRemovalsOnAnyNumberOfThreads) {
  // 300 nodes: several blocks of sources per search.
  std::mt19937 gen(7);
  std::uniform_int_distribution<std::int32_t> pick(1, 300);
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  edges e;
  while (e.size() < 600) {
    std::int32_t a = pick(gen), b = pick(gen);
    if (a == b) continue;
    if (seen.insert({std::min(a, b), std::max(a, b)}).second) e.push_back({a, b});
  }
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> runs;
  std::vector<std::vector<std::int32_t>> finals;
  for (const int threads : {1, 4}) {
    sys::setthreadcount(threads);
    tnodelist g;
    build(g, 300, e, true);
    gndivider d(g);
    recorder r;
    r.matrix = false;
    for (int k = 0; k < 40 && d.step(&r) == gnstep::removed; ++k) {
    }
    runs.push_back(r.removals);
    finals.push_back(partition(d));
  }
  sys::setthreadcount(0);
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(finals[0], finals[1]);
  EXPECT_GE(runs[0].size(), 40u);
}

}  // namespace
}  // namespace vt::test
