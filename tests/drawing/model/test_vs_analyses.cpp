// The analyses that write node attributes, on small networks worked by
// hand: partitions, centrality and structural holes, with hidden nodes and
// reruns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_analyses.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "kernels/holes/uegonetstructuralholes.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

class vsanalyses : public test::drawtest {
 protected:
  // Links in both directions for every pair.
  void both(std::int32_t n, const edges& e) {
    edges all;
    for (auto [a, b] : e) {
      all.emplace_back(a, b);
      all.emplace_back(b, a);
    }
    test::buildgraph(g, n, all);
  }
  std::string text(const std::string& name, std::int32_t i) {
    const std::int32_t a = g.GetAttributePosition(name, false);
    EXPECT_GE(a, 0) << name;
    return a < 0 ? std::string("absent") : g.attribute(i, a);
  }
  double num(const std::string& name, std::int32_t i) { return std::stod(text(name, i)); }
  std::vector<std::string> column(const std::string& name) {
    std::vector<std::string> r;
    for (std::int32_t i = 1; i <= g.np; ++i) r.push_back(text(name, i));
    return r;
  }
  bool has(const std::string& name) { return g.GetAttributePosition(name, false) >= 0; }
  std::string current() { return g.alist[static_cast<std::size_t>(g.currentattr)]; }
  TGraph g;
};

TEST_F(vsanalyses, partitionsOfAnEmptyNetworkAndOfIsolates) {
  test::buildgraph(g, 0, {});
  isolatesattribute(g);
  EXPECT_FALSE(componentsattribute(g));
  maincomponentattribute(g);
  kcoreattribute(g);
  cutpointattributes(g);
  blockgroupsattribute(g);
  geohiclusattributes(g);
  EXPECT_TRUE(has("*Isolates") && has("*Components") && has("*K-core") && has("*Cutpoints"));

  test::buildgraph(g, 3, {});
  isolatesattribute(g);
  EXPECT_EQ(column("*Isolates"), (std::vector<std::string>(3, "isolate")));
  EXPECT_FALSE(componentsattribute(g));
  EXPECT_EQ(current(), "*Components");
  EXPECT_EQ(column("*Components"), (std::vector<std::string>(3, "0")));
  EXPECT_EQ(column("*Component Size"), (std::vector<std::string>(3, "1")));
  kcoreattribute(g);
  EXPECT_EQ(column("*K-core"), (std::vector<std::string>(3, "0")));
  cutpointattributes(g);
  EXPECT_EQ(column("*Cutpoints"), (std::vector<std::string>(3, "Other")));
  EXPECT_FALSE(has("*Block 1"));
  blockgroupsattribute(g);
  EXPECT_EQ(column("*Groups"), (std::vector<std::string>(3, "")));
}

// a-b-c: blocks {b, c} (closed first) and {a, b}; b is the cutpoint and,
// with one single-block neighbour in each, gets the number of blocks + 1.
TEST_F(vsanalyses, blocksCutpointsAndGroupsOfAPath) {
  both(3, {{1, 2}, {2, 3}});
  cutpointattributes(g);
  EXPECT_EQ(column("*Cutpoints"), (std::vector<std::string>{"Other", "Cutpoint", "Other"}));
  EXPECT_EQ(current(), "*Cutpoints");
  EXPECT_EQ(column("*Block 1"), (std::vector<std::string>{"non-member", "member", "member"}));
  EXPECT_EQ(column("*Block 2"), (std::vector<std::string>{"member", "member", "non-member"}));
  EXPECT_FALSE(has("*Block 3"));
  blockgroupsattribute(g);
  EXPECT_EQ(column("*Groups"), (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_EQ(current(), "*Groups");

  // Links that run one way only give the blocks of the undirected path.
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  cutpointattributes(g);
  EXPECT_EQ(column("*Cutpoints"), (std::vector<std::string>{"Other", "Cutpoint", "Other"}));
  EXPECT_TRUE(has("*Block 2"));
}

// A triangle A-B-C with D hanging on C; E is hidden.
TEST_F(vsanalyses, coresComponentsAndHiddenNodesOfATriangleWithPendant) {
  both(5, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}});
  g.node(5).active = false;
  kcoreattribute(g);
  EXPECT_EQ(column("*K-core"), (std::vector<std::string>{"2", "2", "2", "1", "0"}));
  EXPECT_EQ(current(), "*K-core");
  EXPECT_TRUE(componentsattribute(g));  // one component among the available nodes
  EXPECT_EQ(column("*Components"), (std::vector<std::string>{"1", "1", "1", "1", "-999"}));
  EXPECT_EQ(column("*Component Size"), (std::vector<std::string>{"4", "4", "4", "4", "-999"}));
  cutpointattributes(g);
  EXPECT_EQ(column("*Cutpoints"), (std::vector<std::string>{"Other", "Other", "Cutpoint", "Other", "-999"}));
  isolatesattribute(g);  // over all nodes, so the hidden one is an isolate
  EXPECT_EQ(column("*Isolates"), (std::vector<std::string>{"other", "other", "other", "other", "isolate"}));
  blockgroupsattribute(g);
  // C: neighbours A and B lie in the triangle's block only, D is in its own.
  EXPECT_EQ(text("*Groups", 3), text("*Groups", 1));
}

TEST_F(vsanalyses, mainComponentKeepsTheFirstOfTheSortAndHidesTheRest) {
  both(5, {{2, 3}, {3, 4}});  // A alone, then B-C-D, then E alone
  componentsattribute(g);
  EXPECT_EQ(column("*Components"), (std::vector<std::string>{"0", "2", "2", "2", "0"}));
  maincomponentattribute(g);
  EXPECT_EQ(column("*Main Component"), (std::vector<std::string>{"0", "1", "1", "1", "0"}));
  EXPECT_EQ(current(), "*Main Component");
  EXPECT_FALSE(g.node(1).active);
  EXPECT_TRUE(g.node(2).active);
  EXPECT_FALSE(g.node(5).active);

  both(4, {{1, 2}, {3, 4}});  // two equal dyads: the first stays
  maincomponentattribute(g);
  EXPECT_EQ(column("*Main Component"), (std::vector<std::string>{"1", "1", "0", "0"}));
  EXPECT_TRUE(g.node(1).active && g.node(2).active);
  EXPECT_FALSE(g.node(3).active || g.node(4).active);
}

// Two triangles joined by C-D. Profiles: A and B (E and F) are alike, 0
// apart; C joins {A, B} and D joins {E, F} at 1; then everything. Levels:
// 4 clusters, 2 clusters (written), 1 (not written); the E-I index over
// the 14 ordered ties is 6/14 and -10/14, so the 2 clusters show.
TEST_F(vsanalyses, hiclusWritesEveryLevelButTheLastAndShowsTheLowestEI) {
  both(6, {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}});
  geohiclusattributes(g);
  EXPECT_EQ(column("*Hiclus_2_clusters"), (std::vector<std::string>{"3", "3", "3", "6", "6", "6"}));
  EXPECT_EQ(column("*Hiclus_4_clusters"), (std::vector<std::string>{"2", "2", "3", "4", "6", "6"}));
  EXPECT_FALSE(has("*Hiclus_1_clusters"));
  EXPECT_EQ(current(), "*Hiclus_2_clusters");
  const auto count = g.attributecount();
  geohiclusattributes(g);
  EXPECT_EQ(g.attributecount(), count);
}

TEST_F(vsanalyses, undirectedCentralityOfAStar) {
  both(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
  undirectedcentrality(g, nullptr, -1);
  EXPECT_EQ(text("Degree", 1), "4");
  EXPECT_EQ(text("Degree", 2), "1");
  EXPECT_NEAR(num("Betweenness", 1), 6, 1e-3);
  EXPECT_NEAR(num("Betweenness", 2), 0, 1e-3);
  EXPECT_NEAR(num("Closeness", 1), 4, 1e-3);
  EXPECT_NEAR(num("HarmonicCloseness", 1), 4, 1e-3);
  EXPECT_NEAR(num("Closeness", 2), 7, 1e-3);
  EXPECT_NEAR(num("HarmonicCloseness", 2), 2.5, 1e-3);
  // Walks of length 2: the centre 4 x 1, a leaf 1 x 4.
  EXPECT_NEAR(num("2-Local Eigenvector", 1), 4, 1e-3);
  EXPECT_NEAR(num("2-Local Eigenvector", 2), 4, 1e-3);
  EXPECT_EQ(g.alist, (std::vector<std::string>{"Degree", "Betweenness", "Closeness", "HarmonicCloseness", "Eigenvector",
                                               "2-Local Eigenvector"}));
}

// Bipartite networks, on which A's own iteration from all ones swings
// between two vectors: the principal eigenvector by hand. Star K(1,4),
// eigenvalue 2: the centre 1/sqrt 2, each leaf 1/(2 sqrt 2). Path a-b-c-d,
// eigenvalue the golden ratio p: (1, p, p, 1) / sqrt(2 + 2p^2). Cycle of
// six, eigenvalue 2: every node 1/sqrt 6.
TEST_F(vsanalyses, eigenvectorOfBipartiteNetworksConverges) {
  const double p = (1 + std::sqrt(5.0)) / 2, q = std::sqrt(2 + 2 * p * p);
  struct row {
    const char* what;
    std::int32_t n;
    std::vector<std::pair<std::int32_t, std::int32_t>> ties;
    std::vector<double> want;
  };
  const std::vector<row> rows = {
      {"star", 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, {0.70711, 0.35355, 0.35355, 0.35355, 0.35355}},
      {"path", 4, {{1, 2}, {2, 3}, {3, 4}}, {1 / q, p / q, p / q, 1 / q}},
      {"even cycle", 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}, std::vector<double>(6, 1 / std::sqrt(6.0))},
  };
  for (const row& r : rows) {
    both(r.n, r.ties);
    undirectedcentrality(g, nullptr, -1);
    for (std::int32_t i = 1; i <= r.n; ++i)
      EXPECT_NEAR(num("Eigenvector", i), r.want[static_cast<std::size_t>(i - 1)], 1e-3) << r.what << " " << i;
  }
}

TEST_F(vsanalyses, closenessOfSeparateDyadsByTheUnreachableRule) {
  both(5, {{1, 2}, {3, 4}});
  g.node(5).active = false;
  undirectedcentrality(g, nullptr, -1);  // four rows: an unreachable node counts 4
  EXPECT_NEAR(num("Closeness", 1), 9, 1e-3);
  EXPECT_EQ(text("Closeness", 5), "-999");
  EXPECT_EQ(text("Degree", 5), "-999");
  undirectedcentrality(g, nullptr, 0);
  EXPECT_NEAR(num("Closeness", 1), 1, 1e-3);
  EXPECT_NEAR(num("HarmonicCloseness", 1), 1, 1e-3);

  test::buildgraph(g, 2, {});  // no ties: no eigenvector
  undirectedcentrality(g, nullptr, -1);
  EXPECT_EQ(text("Eigenvector", 1), "         ?");  // missing, right-aligned as the numbers
}

TEST_F(vsanalyses, directedCentralityOfACycleAndAnArc) {
  test::buildgraph(g, 3, {{1, 2}, {2, 3}, {3, 1}});
  directedcentrality(g, nullptr, -1);
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(text("Indegree", i), "1");
    EXPECT_EQ(text("OutDegree", i), "1");
    EXPECT_EQ(text("In2Local", i), "1");
    EXPECT_NEAR(num("OutCloseness", i), 3, 1e-3);
    EXPECT_NEAR(num("InCloseness", i), 3, 1e-3);
    EXPECT_NEAR(num("OutHarmonicCloseness", i), 1.5, 1e-3);
    EXPECT_NEAR(num("Betweenness-Dir", i), 1, 1e-3);
    EXPECT_NEAR(num("InEigenVector", i), 1 / std::sqrt(3.0), 1e-3);
    EXPECT_NEAR(num("OutEigenVector", i), 1 / std::sqrt(3.0), 1e-3);
  }

  TGraph& h = g;
  test::buildgraph(h, 2, {{1, 2}});  // a -> b; nothing comes back to a
  h.alist.resize(1);
  directedcentrality(h, nullptr, -1);
  EXPECT_NEAR(num("InCloseness", 1), 2, 1e-3);
  EXPECT_NEAR(num("OutCloseness", 2), 2, 1e-3);
  EXPECT_NEAR(num("OutCloseness", 1), 1, 1e-3);
  EXPECT_NEAR(num("InCloseness", 2), 1, 1e-3);
  EXPECT_EQ(text("Out2Local", 1), "0");
  EXPECT_EQ(text("In2Local", 2), "0");
  // A path has no positive eigenvalue in either direction.
  EXPECT_FALSE(has("InEigenVector"));
  EXPECT_FALSE(has("OutEigenVector"));
}

// Stop pressed after the first block of sources ends either centrality
// with a stop its frame reports, and no measure half written.
TEST_F(vsanalyses, aStoppedCentralityWritesNoMeasure) {
  edges path;
  for (std::int32_t i = 1; i < 70; ++i) path.emplace_back(i, i + 1);
  const std::vector<std::pair<void (*)(TGraph&, sys::progressmonitor*, std::int32_t), const char*>> runs = {
      {undirectedcentrality, "Betweenness"}, {directedcentrality, "Betweenness-Dir"}};
  for (const auto& [run, measure] : runs) {
    both(70, path);
    g.alist.resize(1);
    sys::testprogress stop(1);
    sys::progressscope scope("Centrality", 70);
    EXPECT_THROW(run(g, nullptr, -1), sys::stoprequested) << measure;
    EXPECT_FALSE(has(measure));
    EXPECT_FALSE(has("Degree"));
    EXPECT_FALSE(has("Indegree"));
  }
}

// The two long analyses of the Analysis menu (seconds on a few thousand
// nodes) show the waiting window; its Stop ends them before any attribute
// is written.
TEST_F(vsanalyses, aStoppedHiclusOrLengthBetweennessWritesNothing) {
  edges path;
  for (std::int32_t i = 1; i < 200; ++i) path.emplace_back(i, i + 1);
  const std::vector<std::pair<void (*)(TGraph&), const char*>> runs = {{geohiclusattributes, "Hiclus"},
                                                                       {lengthbetweenness, "Length Betweenness"}};
  for (const auto& [run, what] : runs) {
    both(200, path);
    g.alist.resize(1);
    sys::testprogress stop(1);
    EXPECT_THROW(run(g), sys::stoprequested) << what;
    EXPECT_EQ(g.alist.size(), 1u) << what;
  }
}

// A pair that a cutpoint separates adds (n - D) / n: on a-b-c-d,
// b separates a from c (D 2) and from d (D 3), each both ways:
// 2 (2/4 + 1/4) = 1.5; an end separates nothing.
TEST_F(vsanalyses, lengthBetweennessOfAPath) {
  both(4, {{1, 2}, {2, 3}, {3, 4}});
  lengthbetweenness(g);
  EXPECT_NEAR(num("Length Betweenness", 1), 0, 1e-3);
  EXPECT_NEAR(num("Length Betweenness", 2), 1.5, 1e-3);
  EXPECT_NEAR(num("Length Betweenness", 3), 1.5, 1e-3);
  // In a 4-cycle every pair keeps its distance without any one node: 0.
  both(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
  lengthbetweenness(g);
  EXPECT_NEAR(num("Length Betweenness", 1), 0, 1e-3);
}

// Each node's sum is worked on any core: one thread and four write the same.
TEST_F(vsanalyses, lengthBetweennessIsTheSameOnOneThreadAndFour) {
  edges e;
  for (std::int32_t i = 1; i <= 60; ++i) e.emplace_back(i, i % 60 + 1);
  for (std::int32_t i = 1; i <= 60; i += 7) e.emplace_back(i, (i * 13) % 60 + 1);
  both(60, e);
  std::vector<std::string> on[2];
  for (int k = 0; k < 2; ++k) {
    sys::setthreadcount(k == 0 ? 1 : 4);
    lengthbetweenness(g);
    on[k] = column("Length Betweenness");
  }
  sys::setthreadcount(0);
  EXPECT_EQ(on[0], on[1]);
  EXPECT_NE(on[0][0], on[0][1]);  // not a trivial column
}

// Triangle A-B-C, D on C, E isolated, F hidden.
TEST_F(vsanalyses, structuralHolesOfTheWholeNetworkAndOfEachEgoNetwork) {
  both(6, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 6}});
  g.node(6).active = false;
  ASSERT_TRUE(networkholes(g));
  EXPECT_EQ(g.alist,
            (std::vector<std::string>{"Degree", "Density", "EffSize", "Constraint", "rConstraint", "Hierarchy"}));
  // A in the whole network: c(A,B) = (1/2 + 1/6)^2, c(A,C) = (1/2 + 1/4)^2.
  EXPECT_NEAR(num("Constraint", 1), 4.0 / 9 + 0.5625, 1e-3);
  EXPECT_NEAR(num("rConstraint", 1), -(4.0 / 9 + 0.5625), 1e-3);
  EXPECT_NEAR(num("Degree", 3), 3, 1e-3);
  EXPECT_NEAR(num("Density", 3), 1.0 / 3, 1e-3);
  EXPECT_NEAR(num("Hierarchy", 4), 1, 1e-3);
  EXPECT_NEAR(num("Degree", 5), 0, 1e-3);
  EXPECT_EQ(text("Hierarchy", 5), "         ?");
  EXPECT_EQ(text("Constraint", 6), "-999");

  // A rerun overwrites; a node hidden now gets -999.
  const auto count = g.attributecount();
  g.node(4).active = false;
  ASSERT_TRUE(networkholes(g));
  EXPECT_EQ(g.attributecount(), count);
  EXPECT_EQ(text("Degree", 4), "-999");
  EXPECT_NEAR(num("Constraint", 3), 1.125, 1e-3);

  // In its own ego network A sees only the triangle: constraint 1.125.
  g.node(4).active = true;
  ASSERT_TRUE(egonetworkholes(g));
  EXPECT_EQ(g.attributecount(), count);
  EXPECT_NEAR(num("Constraint", 1), 1.125, 1e-3);
  EXPECT_NEAR(num("EffSize", 1), 1, 1e-3);
  EXPECT_NEAR(num("Constraint", 3), 0.25 + 0.25 + 1.0 / 9, 1e-3);
  EXPECT_NEAR(num("Degree", 6), 0, 1e-3);
  EXPECT_EQ(text("Constraint", 6), "         ?");
  EXPECT_EQ(text("Hierarchy", 5), "         ?");
}

// Ego 1 has alters B, C, D with only B-C tied; D's two alters A and E are
// not tied. B and C come first with tied pairs of the same size, so a
// network built in turn that kept the last one's ties would show here.
//   ego A: density 2 / 6, constraint (1/3 + 1/3 * 1/2)^2 * 2 + (1/3)^2,
//          effective size 3 - 1/3 - 1/3;
//   ego B: density 1, constraint (1/2 + 1/4)^2 * 2, effective size 2 - 1/2 - 1/2;
//   ego D: density 0, constraint 1/4 + 1/4, effective size 2;
//   ego E: one alter: density 0, constraint 1, effective size 1.
TEST_F(vsanalyses, egoNetworkHolesCountTheTiesAmongEachEgosOwnAlters) {
  both(5, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {4, 5}});
  ASSERT_TRUE(egonetworkholes(g));
  const struct {
    std::int32_t ego;
    double degree, density, constraint, effsize;
  } want[] = {{1, 3, 1.0 / 3, 0.5 + 1.0 / 9, 3 - 2.0 / 3},
              {2, 2, 1, 1.125, 1},
              {3, 2, 1, 1.125, 1},
              {4, 2, 0, 0.5, 2},
              {5, 1, 0, 1, 1}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.ego);
    EXPECT_NEAR(num("Degree", w.ego), w.degree, 1e-3);
    EXPECT_NEAR(num("Density", w.ego), w.density, 1e-3);
    EXPECT_NEAR(num("Constraint", w.ego), w.constraint, 1e-3);
    EXPECT_NEAR(num("EffSize", w.ego), w.effsize, 1e-3);
  }
}

// Every ego network of a ten-node network, built in turn, gives what the
// whole-network model gives on that ego network alone (the other nodes
// hidden), and what the workbench's ego-network kernel gives on its matrix.
TEST_F(vsanalyses, eachEgoNetworkAgreesWithTheWholeNetworkModelOnThatEgoAlone) {
  const edges e = {{1, 2}, {1, 3}, {1, 4},  {2, 3},  {4, 5}, {5, 6}, {5, 7}, {6, 7},
                   {7, 8}, {8, 9}, {8, 10}, {9, 10}, {3, 6}, {2, 9}, {1, 10}};
  both(10, e);
  const char* const names[] = {"Degree", "Density", "EffSize", "Constraint", "rConstraint", "Hierarchy"};
  ASSERT_TRUE(egonetworkholes(g));
  std::vector<std::vector<std::string>> ego;
  for (const char* n : names) ego.push_back(column(n));
  for (std::int32_t i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    for (std::int32_t j = 1; j <= 10; ++j) {
      bool tied = j == i;
      for (auto [a, b] : e) tied = tied || (a == i && b == j) || (a == j && b == i);
      g.node(j).active = tied;
    }
    ASSERT_TRUE(networkholes(g));
    for (std::size_t k = 0; k < std::size(names); ++k)
      EXPECT_EQ(text(names[k], i), ego[k][static_cast<std::size_t>(i) - 1]) << names[k];
    for (std::int32_t j = 1; j <= 10; ++j) g.node(j).active = true;

    timat z;
    ASSERT_TRUE(g.getegonet(z, i, false));
    tsmat s;
    ASSERT_TRUE(s.allocsize(z.nr, z.nr));
    for (std::int32_t a = 1; a <= z.nr; ++a)
      for (std::int32_t b = 1; b <= z.nr; ++b) s.setvalue(a, b, static_cast<float>(z.getvalue(a, b)));
    tegonetstructuralholes wb;
    wb.run(s, 1);
    EXPECT_NEAR(std::stod(ego[0][static_cast<std::size_t>(i) - 1]), wb.degree, 1e-3);
    EXPECT_NEAR(std::stod(ego[1][static_cast<std::size_t>(i) - 1]), wb.density, 1e-3);
    EXPECT_NEAR(std::stod(ego[2][static_cast<std::size_t>(i) - 1]), wb.effectivesize, 1e-3);
    EXPECT_NEAR(std::stod(ego[3][static_cast<std::size_t>(i) - 1]), wb.constraint, 1e-3);
  }
}

}  // namespace
}  // namespace vt::drawing
