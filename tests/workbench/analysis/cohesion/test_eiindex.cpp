// The E-I index: counts, range and permutation test on graphs worked by hand,
// and the command through the test driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/uglobalrandom.h"
#include "platform/system/progress.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/cohesion/vt_eiindex.h"
#include "workbench/analysis/cohesion/vt_eiindexform.h"

namespace vt::test {
namespace {

// Both directions of every edge.
eiarcs eiboth(const std::vector<std::pair<std::int32_t, std::int32_t>>& edges) {
  eiarcs a;
  for (const auto& [i, j] : edges) {
    a.tail.push_back(i), a.head.push_back(j);
    a.tail.push_back(j), a.head.push_back(i);
  }
  return a;
}

// The kite: a triangle 1-2-3 with the tail 3-4-5; groups 1 1 1 2 2.
const eiarcs eikite = eiboth({{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}});
const std::vector<std::int32_t> eikitecode = {0, 1, 1, 1, 2, 2};

TEST(eiindex, CountsAndRange) {
  const eicounts c = eicount(eikite, eikitecode);
  EXPECT_EQ(c.internal, 8);
  EXPECT_EQ(c.external, 2);
  EXPECT_EQ(c.diff(), -6);
  // Two pairs: ties only inside, or only between.
  EXPECT_EQ(eicount(eiboth({{1, 2}, {3, 4}}), {0, 1, 1, 2, 2}).diff(), -4);
  EXPECT_EQ(eicount(eiboth({{1, 3}, {2, 4}}), {0, 1, 1, 2, 2}).diff(), 4);

  struct rangecase {
    double t, maxint, maxext, largest, smallest;
  };
  const rangecase cases[] = {
      {10, 8, 12, 1, -0.6},  // the kite: too many ties to all stay inside
      {4, 8, 12, 1, -1},     // few ties: the whole range
      {16, 8, 12, 0.5, 0},   // dense: (12 - 4) / 16 and (16 - 16) / 16
      {6, 20, 0, -1, -1},    // one group: nothing can cross
  };
  for (const rangecase& r : cases) {
    double largest = 0, smallest = 0;
    eirange(r.t, r.maxint, r.maxext, largest, smallest);
    EXPECT_DOUBLE_EQ(largest, r.largest) << r.t;
    EXPECT_DOUBLE_EQ(smallest, r.smallest) << r.t;
  }
}

TEST(eiindex, PermutationTest) {
  // Two disjoint edges, groups 1 1 2 2: of the six ways to place the codes,
  // two keep both edges inside (I = 4), the rest none.
  const eiarcs pairs = eiboth({{1, 2}, {3, 4}});
  const std::vector<std::int32_t> code = {0, 1, 1, 2, 2};
  const eicounts obs = eicount(pairs, code);
  // Seed 0 is a seed like any other.
  for (const std::uint32_t seed : {17u, 0u}) {
    globalseed = seed;
    const eipermstats p = eipermutationtest(pairs, code, obs, 3000);
    ASSERT_EQ(p.done, 3000);
    EXPECT_EQ(p.min[0], 0);
    EXPECT_EQ(p.max[0], 4);
    EXPECT_NEAR(p.mean[0], 4.0 / 3, 0.15);
    EXPECT_NEAR(p.sd[0], std::sqrt(32.0 / 9), 0.15);  // sqrt(16/3 - 16/9)
    EXPECT_EQ(p.atmost[0], 3000);                     // I' never exceeds 4
    EXPECT_EQ(p.atleast[2], 3000);                    // nor E' - I' falls below -4
    EXPECT_NEAR(p.atleast[0], 1000, 100);             // I' = 4 a third of the time
    // E' = T - I', so the tails mirror each other.
    EXPECT_EQ(p.atleast[0], p.atmost[1]);
    EXPECT_EQ(p.atmost[0], p.atleast[1]);
    for (int k = 0; k < 3; ++k) EXPECT_GE(p.atleast[k] + p.atmost[k] + 2, p.done + 1);

    // The same seed repeats the run.
    globalseed = seed;
    const eipermstats again = eipermutationtest(pairs, code, obs, 3000);
    EXPECT_EQ(again.atmost[0], p.atmost[0]);
    EXPECT_EQ(again.mean[2], p.mean[2]);
  }

  // Five permutations move the gauge after each; a stop ends the test with
  // the permutations done so far.
  {
    sys::testprogress watch;
    EXPECT_EQ(eipermutationtest(eikite, eikitecode, eicount(eikite, eikitecode), 5).done, 5);
    EXPECT_EQ(watch.positions, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  }
  {
    sys::testprogress watch(3);
    EXPECT_EQ(eipermutationtest(eikite, eikitecode, eicount(eikite, eikitecode), 1000).done, 300);
  }
}

class eiindexvtrun : public analysisvtrun {};

TEST_F(eiindexvtrun, KiteEndToEnd) {
  writedataset("kite", graph(5, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 5}, {5, 4}}),
               {"a", "b", "c", "d", "e"});
  writedataset("part", {{{1}, {1}, {1}, {2}, {2}}});
  const std::string answers =
      "form TEiIndexDialog\nset \"Input Dataset: \" = kite\nset \"Attribute:\" = part col 1\n"
      "set \"Number of random perms:\" = 1000\nset \"Random number seed:\" = 17\npress OK\n";
  const result r = runanswers(answers + answers, {"EIIndex1Click", "EIIndex1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  // The seed repeats the whole log (after its file name).
  auto body = [](const std::string& t) { return t.substr(t.find('\n'), t.find("Running time") - t.find('\n')); };
  EXPECT_EQ(body(log), body(logtext(r.out, 2)));
  for (const char* line :
       {"10 ties.", "Whole Network Results", "Max possible external ties: 12.000", "Max possible internal ties: 8.000",
        "E-I Index: -0.600", "Expected value for E-I index is: 0.200",
        "Max possible E-I given density & group sizes: 1.000", "Min possible E-I given density & group sizes: -0.600",
        "Re-scaled E-I index: -1.000", "Permutation Test", "Number of iterations = 1000", "Density matrix",
        "Group level E-I Index", "Individual E-I values saved as dataset IndE-I", "      1     =>     1"})
    EXPECT_TRUE(has(log, line)) << line << "\n" << log;
  EXPECT_FALSE(has(log, "ignores direction"));

  const dsvalues v = readdataset("IndE-I");
  ASSERT_EQ(v.nr, 5);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(v.cols, (std::vector<std::string>{"Internal", "External", "Total", "E-I"}));
  const double want[5][4] = {{2, 0, 2, -1}, {2, 0, 2, -1}, {2, 1, 3, -1.0 / 3}, {1, 1, 2, 0}, {1, 0, 1, -1}};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(v.at(1, i + 1, j + 1), want[i][j], 1e-6) << i << "," << j;
}

TEST_F(eiindexvtrun, OneGroupDirectedAndBadInput) {
  // A directed path in one group: symmetrised with a warning, all ties internal.
  writedataset("path", graph(3, {{1, 2}, {2, 3}}));
  writedataset("one", {{{5}, {5}, {5}}});
  writedataset("short", {{{1}, {2}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("noties", graph(3, {}));
  const result r = runanswers(
      "form TEiIndexDialog\nset \"Input Dataset: \" = path\nset \"Attribute:\" = one\n"
      "set \"Number of random perms:\" = 0\nset \"Random number seed:\" = x\npress OK\n"
      "set \"Random number seed:\" = 3\npress OK\n"
      "form TEiIndexDialog\nset \"Input Dataset: \" = path\nset \"Attribute:\" = short\npress OK\n"
      "form TEiIndexDialog\nset \"Input Dataset: \" = wide\nset \"Attribute:\" = short\npress OK\n"
      "form TEiIndexDialog\nset \"Input Dataset: \" = noties\nset \"Attribute:\" = one\n"
      "set \"Output Dataset: \" = noties-ei\npress OK\n",
      {"EIIndex1Click", "EIIndex1Click", "EIIndex1Click", "EIIndex1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Random number seed: not a whole number from -2147483648 to 2147483647: x\n"));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Warning: This procedure ignores direction of ties.")) << log;
  EXPECT_TRUE(has(log, "4 ties."));
  EXPECT_TRUE(has(log, "Max possible E-I given density & group sizes: -1.000"));
  EXPECT_FALSE(has(log, "Re-scaled"));
  EXPECT_FALSE(has(log, "Permutation Test"));
  EXPECT_TRUE(has(r.out, "=== message Categorical attribute vector must be of length 3."));
  EXPECT_TRUE(has(r.out, "=== message ERROR: Proximity matrix must be square."));
  // No ties: no index to give, said by name; nothing saved.
  EXPECT_TRUE(has(r.out, "=== message ERROR: File noties has no ties, so it has no E-I index.\n")) << r.out;
  EXPECT_FALSE(exists("noties-ei"));
  EXPECT_TRUE(logtext(r.out, 2).empty());  // no failed run shows a log
}

}  // namespace
}  // namespace vt::test
