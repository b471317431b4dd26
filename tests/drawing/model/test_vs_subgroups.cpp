// Simmelian ties, Girvan-Newman, factions and polishing on small networks
// worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_subgroups.h"
#include "platform/system/clock.h"
#include "platform/system/folders.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

class vssubgroups : public test::drawtest {
 protected:
  void SetUp() override {
    test::drawtest::SetUp();
    // The searches seed from the clock: a fixed clock repeats them.
    sys::setfixedclock(sys::datetime{2026, 1, 2, 3, 4, 5});
  }
  void TearDown() override {
    sys::clearfixedclock();
    test::drawtest::TearDown();
  }
  std::vector<std::string> column(const std::string& name) {
    const std::int32_t a = g.GetAttributePosition(name, false);
    EXPECT_GE(a, 0) << name;
    std::vector<std::string> r;
    for (std::int32_t i = 1; i <= g.np && a >= 0; ++i) r.push_back(g.attribute(i, a));
    return r;
  }
  std::vector<std::string> names(const std::string& prefix) {
    std::vector<std::string> r;
    for (const auto& a : g.alist)
      if (a.rfind(prefix, 0) == 0) r.push_back(a);
    return r;
  }
  // Weights of link k in the four relations, in their order of lookup.
  std::vector<float> kinds(std::int32_t k) {
    std::vector<float> r;
    for (const char* n : {"Simmelian", "Sole-Symmetric", "Asymmetric", "Simmelian Decomp"})
      r.push_back(g.link(k).getweight(g.getrelationid(n, false)));
    return r;
  }
  static edges both(const edges& e) {
    edges all;
    for (auto [a, b] : e) {
      all.emplace_back(a, b);
      all.emplace_back(b, a);
    }
    return all;
  }
  TGraph g;
};

TEST_F(vssubgroups, simmelianDecomposition) {
  // Triangle 1-2-3 with all six arcs, 4-5 reciprocated alone, 1 -> 6 one way,
  // and a link 2 -> 6 whose head is hidden.
  test::buildgraph(g, 6, both({{1, 2}, {2, 3}, {1, 3}, {4, 5}}));
  g.addlink(1, 6, 1, 1);
  const std::int32_t hidden = g.addlink(2, 6, 1, 1);
  g.node(6).active = false;
  simmelianties(g);
  for (std::int32_t k = 1; k <= 6; ++k) EXPECT_EQ(kinds(k), (std::vector<float>{1, 0, 0, 3})) << k;
  for (std::int32_t k = 7; k <= 8; ++k) EXPECT_EQ(kinds(k), (std::vector<float>{0, 1, 0, 2})) << k;
  EXPECT_EQ(kinds(9), (std::vector<float>{0, 0, 0, 0}));  // 6 hidden: not available
  EXPECT_EQ(kinds(hidden), (std::vector<float>{0, 0, 0, 0}));

  // A second run finds the relations by name and overwrites the weights.
  g.node(6).active = true;
  const std::int32_t nr = g.nr;
  simmelianties(g);
  EXPECT_EQ(g.nr, nr);
  EXPECT_EQ(kinds(9), (std::vector<float>{0, 0, 1, 1}));
  EXPECT_EQ(kinds(hidden), (std::vector<float>{0, 0, 1, 1}));
}

TEST_F(vssubgroups, girvanNewmanTwoTrianglesAndABridge) {
  // Node 7 touches no tie. The bridge 3-4 carries 3 x 3 = 9 each way and
  // goes first: Q = 2 (6/14 - (7/14)^2) = 0.357. Then every arc carries 1:
  // six singletons, Q = -(4 + 4 + 9 + 9 + 4 + 4) / 196 = -0.173.
  test::buildgraph(g, 7, {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}});
  std::vector<std::string> memo;
  girvannewman(g, 2, 10, memo);
  EXPECT_EQ(memo, (std::vector<std::string>{"Thinking ...", " ",
                                            "Partition information:", "Partition w/ 2 clusters: Q = 0.357",
                                            "Partition w/ 6 clusters: Q = -0.173"}));
  EXPECT_EQ(names("*ngPart_"), (std::vector<std::string>{"*ngPart_2 (Q=0.357)", "*ngPart_6 (Q=-0.173)"}));
  EXPECT_EQ(column("*ngPart_2 (Q=0.357)"),
            (std::vector<std::string>{"    1", "    1", "    1", "    2", "    2", "    2", "0"}));
  EXPECT_EQ(column("*ngPart_6 (Q=-0.173)"),
            (std::vector<std::string>{"    1", "    2", "    3", "    4", "    5", "    6", "0"}));
  // Coloured by the two-group partition.
  EXPECT_EQ(g.node(1).color, g.node(3).color);
  EXPECT_NE(g.node(1).color, g.node(4).color);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(sys::tempfolder()) / "ng.txt"));
}

TEST_F(vssubgroups, girvanNewmanRecordsOnlyCountsInRange) {
  // Two copies of triangle-bridge-triangle joined at 6-7: the middle bridge
  // (36 each way) splits 2, then both inner bridges (9) at once give 4,
  // then every triangle falls apart into 12 > 10.
  edges e = {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {4, 6}, {6, 7}};
  for (auto [a, b] : edges(e.begin(), e.end() - 1)) e.emplace_back(a + 6, b + 6);
  test::buildgraph(g, 12, e);
  std::vector<std::string> memo;
  girvannewman(g, 3, 10, memo);
  ASSERT_EQ(names("*ngPart_").size(), 1u);
  EXPECT_EQ(names("*ngPart_")[0].rfind("*ngPart_4 (Q=", 0), 0u);

  // Fewer than two arcs, or no tie at all: nothing recorded.
  for (const edges& few : {edges{}, edges{{1, 1}}}) {
    TGraph h;
    test::buildgraph(h, 3, few);
    memo.clear();
    girvannewman(h, 2, 10, memo);
    for (const auto& a : h.alist) EXPECT_NE(a.rfind("*ngPart_", 0), 0u) << a;
    ASSERT_GE(memo.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(memo.end() - 2, memo.end()),
              (std::vector<std::string>{" ", "Partition information:"}));
  }
}

TEST_F(vssubgroups, factionsSpeedOnTwoCliques) {
  // Two 4-cliques joined by 4-5; 9 hangs on 1; 10-11 are tied only to each other.
  edges e;
  for (std::int32_t base : {0, 4})
    for (std::int32_t i = 1; i <= 4; ++i)
      for (std::int32_t j = i + 1; j <= 4; ++j) e.emplace_back(base + i, base + j);
  e.insert(e.end(), {{4, 5}, {1, 9}, {10, 11}});
  test::buildgraph(g, 11, e);
  std::string memo;
  EXPECT_EQ(factions(g, 2, false, memo), "");
  EXPECT_EQ(memo, "Fitness =   2.000");
  const auto f = column("*Factions2");
  EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 4), std::vector<std::string>(4, f[0]));
  EXPECT_EQ(std::vector<std::string>(f.begin() + 4, f.begin() + 8), std::vector<std::string>(4, f[4]));
  EXPECT_NE(f[0], f[4]);
  EXPECT_EQ(f[8], f[0]);  // the pendant joins its neighbour
  EXPECT_EQ(f[9], "0");
  EXPECT_EQ(f[10], "0");
  EXPECT_EQ(g.alist[static_cast<std::size_t>(g.currentattr)], "*Factions2");

  // The same k overwrites, another makes a new attribute.
  const auto count = g.alist.size();
  factions(g, 2, false, memo);
  EXPECT_EQ(g.alist.size(), count);
  factions(g, 3, false, memo);
  EXPECT_EQ(names("*Factions"), (std::vector<std::string>{"*Factions2", "*Factions3"}));
}

TEST_F(vssubgroups, factionsQualityStarAndRefusedCounts) {
  // Two separate triangles: same-group pairs at 1, the others at n = 6,
  // a correlation of exactly -1 with population deviations.
  test::buildgraph(g, 6, {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}});
  std::string memo;
  EXPECT_EQ(factions(g, 2, true, memo), "");
  EXPECT_EQ(memo, "Fitness =  -1.000");
  const auto f = column("*Factions2");
  EXPECT_TRUE(f[0] == f[1] && f[1] == f[2] && f[3] == f[4] && f[4] == f[5] && f[0] != f[3]);

  EXPECT_NE(factions(g, 0, false, memo), "");
  EXPECT_NE(factions(g, 7, false, memo), "");
  EXPECT_TRUE(names("*Factions0").empty() && names("*Factions7").empty());

  // A star has no core: every node "0".
  test::buildgraph(g, 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
  EXPECT_EQ(factions(g, 2, false, memo), "");
  EXPECT_EQ(column("*Factions2"), std::vector<std::string>(5, "0"));
}

TEST_F(vssubgroups, polishFromAnAttribute) {
  // Triangle 1-2-3, 4 tied to 3, 5 without ties.
  test::buildgraph(g, 5, {{1, 2}, {2, 3}, {1, 3}, {3, 4}});
  const std::int32_t a = g.GetAttributePosition("start", true);
  for (std::int32_t i = 1; i <= 5; ++i) g.setattributevalue(i, a, i <= 2 ? "x" : "y");
  polishsettings s;
  s.randominitial = false;
  s.attribute = "start";
  std::int32_t moves = -1;
  EXPECT_EQ(polishclustering(g, s, moves, nullptr), "");
  EXPECT_EQ(moves, 0);
  const auto p = column("Polished");
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[2], p[3]);
  EXPECT_NE(p[0], p[2]);
  EXPECT_EQ(p[4], "-999");

  // Three values numbered by first appearance among the rows (link order:
  // 1, 2, 3, 4); no iteration writes the start.
  const char* three[] = {"q", "p", "q", "r", "p"};
  for (std::int32_t i = 1; i <= 5; ++i) g.setattributevalue(i, a, three[i - 1]);
  s.maxiterations = "0";
  polishclustering(g, s, moves, nullptr);
  const auto q = column("Polished");
  EXPECT_EQ(std::stod(q[0]), 1);
  EXPECT_EQ(std::stod(q[1]), 2);
  EXPECT_EQ(std::stod(q[2]), 1);
  EXPECT_EQ(std::stod(q[3]), 3);

  // A node alone in its group stays there, though its neighbours are elsewhere.
  test::buildgraph(g, 3, {{1, 2}, {2, 3}, {1, 3}});
  const std::int32_t b = g.GetAttributePosition("start", true);
  for (std::int32_t i = 1; i <= 3; ++i) g.setattributevalue(i, b, i == 3 ? "y" : "x");
  s.maxiterations = "100";
  polishclustering(g, s, moves, nullptr);
  EXPECT_EQ(moves, 0);
  EXPECT_NE(column("Polished")[2], column("Polished")[0]);
}

TEST_F(vssubgroups, polishRandomStartAndItsRefusals) {
  test::buildgraph(g, 4, {{1, 2}, {3, 4}});
  polishsettings s;
  std::int32_t moves = 0;
  for (const char* bad : {"x", "0", "-1", "5"}) {
    s.numberofgroups = bad;
    EXPECT_NE(polishclustering(g, s, moves, nullptr), "") << bad;
  }
  EXPECT_TRUE(names("Polished").empty());
  // Two pairs into two groups: every pair ends together.
  s.numberofgroups = "2";
  bool stop = false;
  EXPECT_EQ(polishclustering(g, s, moves, &stop), "");
  const auto p = column("Polished");
  EXPECT_TRUE(p[0] == p[1] && p[2] == p[3] && p[0] != p[2]) << p[0] << p[1] << p[2] << p[3];
  // A stop pressed before the run writes the start and is cleared.
  stop = true;
  polishclustering(g, s, moves, &stop);
  EXPECT_FALSE(stop);
  EXPECT_EQ(moves, 0);
}

}  // namespace
}  // namespace vt::drawing
