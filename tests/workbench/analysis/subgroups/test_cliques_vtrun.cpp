// Cliques end to end through the test driver, on small networks worked by
// hand: the listing order, the indicator, participation and overlap datasets.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class cliquesvtrun : public groupsvtrun {};

std::string cliqueanswers(const std::string& in, const std::string& minsize, const std::string& analyse,
                          const std::string& out) {
  return "form TCliqueDlg\nset \"Input dataset:\" = " + in + "\nset \"Minimum size:\" = " + minsize +
         "\nset \"Analyze pattern of overlaps:\" = " + analyse +
         "\nset \"(Output) Clique indicator matrix:\" = " + out + "\nset \"(Output) Clique proximities:\" = " + out +
         "-P\npress OK\n";
}

TEST_F(cliquesvtrun, ListsInEnumerationOrder) {
  writedataset("k5", symmetric(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}}));
  // a <-> b reciprocated, a -> c one way, b <-> c reciprocated.
  writedataset("dir", graph(3, {{1, 2}, {2, 1}, {1, 3}, {2, 3}, {3, 2}}));
  writedataset("empty3", graph(3, {}));
  writedataset("nearly4", symmetric(4, {{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
  const struct {
    const char* in;
    const char* minsize;
    std::vector<std::vector<int>> want;
  } cases[] = {
      {"k5", "3", {{1, 2, 3, 4, 5}}},
      {"dir", "2", {{1, 2}, {2, 3}}},
      {"empty3", "1", {{1}, {2}, {3}}},
      {"nearly4", "3", {{1, 3, 4}, {2, 3, 4}}},
      {"k5", "6", {}},
  };
  std::string answers;
  std::vector<std::string> handlers;
  int k = 0;
  for (const auto& c : cases) {
    answers += cliqueanswers(c.in, c.minsize, "No", "out" + std::to_string(++k));
    handlers.push_back("Clique1Click");
  }
  const result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  k = 0;
  for (const auto& c : cases) {
    ++k;
    const std::string name = "out" + std::to_string(k);
    EXPECT_EQ(groupsof(name), c.want) << c.in << " " << c.minsize;
    const std::string log = logtext(r.out, k);
    EXPECT_TRUE(has(log, std::to_string(c.want.size()) + " cliques found.")) << log;
    EXPECT_TRUE(has(log, "Group indicator matrix saved as dataset")) << log;
    EXPECT_FALSE(has(log, "co-membership")) << log;
  }
  // The complete graph: every node scores 1 on its one clique.
  const dsvalues p = readdataset("out1-P");
  ASSERT_EQ(p.nc, 1);
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(static_cast<float>(p.at(1, i, 1)), 1.0f);
  EXPECT_TRUE(has(logtext(r.out, 4), "   1:  1 3 4\n   2:  2 3 4")) << logtext(r.out, 4);
}

TEST_F(cliquesvtrun, TwoTrianglesWithOverlaps) {
  writedataset("twotri", symmetric(5, {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {3, 5}, {4, 5}}), {"a", "b", "c", "d", "e"},
               {"a", "b", "c", "d", "e"});
  writedataset("onetri", symmetric(3, {{1, 2}, {1, 3}, {2, 3}}));
  const result r =
      runanswers(cliqueanswers("onetri", "3", "Yes", "single") + cliqueanswers("twotri", "3", "Yes", "CliqueSets"),
                 {"Clique1Click", "Clique1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 2);
  EXPECT_TRUE(has(log, "Minimum Set Size:")) << log;
  EXPECT_TRUE(has(log, "2 cliques found.\n\n   1:  a b c\n   2:  c d e")) << log;
  EXPECT_TRUE(has(log, "Actor-by-Actor clique co-membership matrix saved as dataset")) << log;
  EXPECT_TRUE(has(log, "Clique co-membership partition-by-actor indicator matrix saved as dataset")) << log;
  EXPECT_TRUE(has(log, "Clique-by-Clique co-membership matrix saved as dataset")) << log;
  const dsvalues co = readdataset("CliqueOverlap");
  ASSERT_EQ(co.nr, 5);
  EXPECT_EQ(co.at(1, 3, 3), 2);
  for (int j : {1, 2, 4, 5}) EXPECT_EQ(co.at(1, 3, j), 1) << j;
  EXPECT_EQ(co.at(1, 1, 4), 0);
  const dsvalues cc = readdataset("Clique-by-cliqueOverlap");
  ASSERT_EQ(cc.nr, 2);
  EXPECT_EQ(cc.at(1, 1, 1), 3);
  EXPECT_EQ(cc.at(1, 2, 2), 3);
  EXPECT_EQ(cc.at(1, 1, 2), 1);
  // d is tied to c alone of the first triangle.
  const dsvalues p = readdataset("CliqueSets-P");
  EXPECT_NEAR(p.at(1, 4, 1), 1.0 / 3, 1e-6);
  EXPECT_NEAR(p.at(1, 3, 2), 1.0, 1e-6);
  EXPECT_NEAR(p.at(1, 1, 2), 1.0 / 3, 1e-6);
  EXPECT_TRUE(exists("CliquePart"));
  // One clique: no clique-by-clique analysis.
  EXPECT_FALSE(has(logtext(r.out, 1), "Clique-by-Clique")) << logtext(r.out, 1);
}

TEST_F(cliquesvtrun, RefusesBadInput) {
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(cliqueanswers("wide", "3", "No", "w") + "form TCliqueDlg\npress Cancel\n" +
                                  cliqueanswers("wide", "x", "No", "w") + cliqueanswers("wide", "0", "No", "w"),
                              {"Clique1Click", "Clique1Click", "Clique1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  // The failed pass shows its log, then the dialog again.
  EXPECT_TRUE(has(logtext(r.out, 1), "Minimum Set Size:")) << r.out;
  EXPECT_TRUE(has(r.out, "Minimum size: not a whole number from 1 to 32767: x")) << r.out;
  EXPECT_TRUE(has(r.out, "Minimum size: not a whole number from 1 to 32767: 0")) << r.out;
  EXPECT_FALSE(exists("w"));
}

TEST_F(cliquesvtrun, KarateOverlapsAsStored) {
  // A stored run: the listing, the participation and co-membership
  // matrices, both clusterings and their level lines byte for byte, and the
  // saved partitions of actors and of cliques as stored.
  const std::string golden = VT_SUBGROUPSGOLDEN;
  copyin(golden, {"karate.dl"});
  const result r = run(golden + "/cliques-karate.answers", {"DL1Click", "Clique1Click"});
  expectclean(r, golden + "/cliques-karate.out");
  for (const char* f : {"CliquePart.##d", "Clique-by-partition.##d"})
    EXPECT_EQ(readfile(path(std::string("work/") + f)), readfile(golden + "/cliques-karate-" + f)) << f;
}

TEST_F(cliquesvtrun, MoreCliquesThanADatasetHasColumns) {
  // The complete tripartite graph on three parts of 32 nodes: its maximal
  // cliques are the 32^3 = 32768 triangles with a node of each part, one
  // more than a dataset's 32767 columns. 160 isolates take the network past
  // the 250 nodes whose participation scores are printed.
  edges ties;
  for (int i = 1; i <= 96; ++i)
    for (int j = i + 1; j <= 96; ++j)
      if ((i - 1) / 32 != (j - 1) / 32) ties.push_back({i, j});
  writedataset("tripartite", symmetric(256, ties));
  writedataset("onetri", symmetric(3, {{1, 2}, {1, 3}, {2, 3}}));
  auto answers = [](const std::string& in) { return cliqueanswers(in, "3", "Yes", "many"); };
  // An earlier run's outputs of the same names.
  const result first = runanswers(answers("onetri"), {"Clique1Click"});
  ASSERT_EQ(first.code, 0) << first.out << first.err;
  std::vector<std::string> before;
  for (const char* f : {"many.##h", "many.##d", "many-P.##h", "many-P.##d"})
    before.push_back(readfile(path(std::string("work/") + f)));

  const result r = runanswers(answers("tripartite"), {"Clique1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "\n32768 cliques found.\n\n   1: ")) << log.substr(0, 2000);
  // Every listed clique is a triangle across the parts, and each one is listed once.
  std::set<std::vector<int>> seen;
  std::istringstream lines(log.substr(log.find("32768 cliques found.")));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  for (int c = 1; c <= 32768 && std::getline(lines, line); ++c) {
    std::istringstream in(line);
    std::string number;
    in >> number;
    ASSERT_EQ(number, std::to_string(c) + ":") << line;
    std::vector<int> members;
    for (int v; in >> v;) members.push_back(v);
    ASSERT_EQ(members.size(), 3u) << line;
    EXPECT_TRUE(members[0] <= 32 && members[1] > 32 && members[1] <= 64 && members[2] > 64) << line;
    seen.insert(members);
  }
  EXPECT_EQ(seen.size(), 32768u);
  // What could not be saved is named with the reason, in the log and once in a box.
  const std::string why = ": more than 32767 cliques: raise the minimum size.";
  EXPECT_TRUE(has(log, "Group indicator matrix could not be saved as dataset many" + why))
      << log.substr(log.size() - 3000);
  EXPECT_TRUE(has(log, "Clique participation scores could not be saved as dataset many-P" + why));
  EXPECT_FALSE(has(log, "Group indicator matrix saved as dataset"));
  EXPECT_TRUE(has(r.out, "many and many-P could not be saved" + why)) << r.out.substr(r.out.size() - 3000);
  EXPECT_FALSE(has(r.out, "columns exceed")) << r.out.substr(r.out.size() - 3000);
  // The earlier indicator and scores stay byte for byte.
  int k = 0;
  for (const char* f : {"many.##h", "many.##d", "many-P.##h", "many-P.##d"})
    EXPECT_EQ(readfile(path(std::string("work/") + f)), before[static_cast<std::size_t>(k++)]) << f;
  // The co-membership fits (n x n) and is saved: a node is in 32 x 32
  // triangles, shares 32 with each node of another part and none with its own.
  EXPECT_TRUE(has(log, "Actor-by-Actor clique co-membership matrix saved as dataset CliqueOverlap")) << log;
  const dsvalues co = readdataset("CliqueOverlap");
  ASSERT_EQ(co.nr, 256);
  EXPECT_EQ(co.at(1, 1, 1), 1024);
  EXPECT_EQ(co.at(1, 1, 33), 32);
  EXPECT_EQ(co.at(1, 40, 96), 32);
  EXPECT_EQ(co.at(1, 1, 2), 0);
  EXPECT_EQ(co.at(1, 97, 97), 0);
  EXPECT_TRUE(exists("CliquePart"));
  EXPECT_FALSE(has(log, "Clique-by-Clique"));
}

TEST_F(cliquesvtrun, LargerThanAByte) {
  // A ring of 300 nodes: 300 cliques of two, none of which may join distant nodes.
  edges ring;
  for (int i = 1; i <= 300; ++i) ring.push_back({i, i % 300 + 1});
  writedataset("ring", symmetric(300, ring));
  const result r = runanswers(cliqueanswers("ring", "2", "No", "ringout"), {"Clique1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const auto g = groupsof("ringout");
  ASSERT_EQ(g.size(), 300u);
  for (const auto& c : g) {
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[1] - c[0] == 1 || (c[0] == 1 && c[1] == 300)) << c[0] << "," << c[1];
  }
}

}  // namespace
}  // namespace vt::test
