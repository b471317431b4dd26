// The four group commands end to end from a DL file: two triangles a-b-c and
// c-d-e imported with Import DL, then cliques, 1-cliques, 2-clans and
// 1-plexes with their default output names, overlaps analysed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class subgroupsdlvtrun : public analysisvtrun {
 protected:
  // Column c of an indicator dataset as the labels of its members.
  static std::vector<std::string> members(const dsvalues& d, int c) {
    std::vector<std::string> m;
    for (int i = 1; i <= d.nr; ++i)
      if (d.at(1, i, c) == 1) m.push_back(d.rows.at(static_cast<std::size_t>(i - 1)));
    return m;
  }
};

TEST_F(subgroupsdlvtrun, TwoTrianglesThroughEveryGroupCommand) {
  copyin(std::string(VT_SUBGROUPSGOLDEN), {"twotriangles.dl"});
  const std::string groups =
      "set \"Input dataset:\" = twotriangles\nset \"Minimum size:\" = 3\n"
      "set \"Analyse pattern of overlaps:\" = Yes\n";
  const result r = runanswers(
      "form TImportdldlg\nset \"Input text file in DL format\" = twotriangles.dl\npress OK\n"
      "form TCliqueDlg\nset \"Input dataset:\" = twotriangles\nset \"Minimum size:\" = 3\n"
      "set \"Analyze pattern of overlaps:\" = Yes\npress OK\n"
      "form TCliqueNDlg\n" +
          groups +
          "set \"Value of N:\" = 1\npress OK\n"
          "form TNClanDlg\n" +
          groups +
          "set \"Value of N:\" = 2\npress OK\n"
          "form TKPlexDlg\n" +
          groups + "set \"Value of K:\" = 1\npress OK\n",
      {"DL1Click", "Clique1Click", "cliques1Click", "NClans1Click", "KPlex1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> abc = {"a", "b", "c"}, cde = {"c", "d", "e"}, all = {"a", "b", "c", "d", "e"};

  // Cliques: the two triangles, c in both.
  const std::string cliques = logtext(r.out, 2);
  EXPECT_TRUE(has(cliques, "2 cliques found.\n\n   1:  a b c\n   2:  c d e")) << cliques;
  for (const char* line :
       {"Group indicator matrix saved as dataset ", "Actor-by-Actor clique co-membership matrix saved as dataset ",
        "Clique co-membership partition-by-actor indicator matrix saved as dataset ",
        "Clique-by-Clique co-membership matrix saved as dataset ",
        "Clique by clustering partition matrix saved as dataset "})
    EXPECT_TRUE(has(cliques, line)) << line << "\n" << cliques;
  const dsvalues sets = readdataset("CliqueSets");
  ASSERT_EQ(sets.nc, 2);
  EXPECT_EQ(sets.rows, all);
  EXPECT_EQ(members(sets, 1), abc);
  EXPECT_EQ(members(sets, 2), cde);
  // d is tied to c alone of the first triangle: 1/3; a member scores 1.
  const dsvalues part = readdataset("CliqueParticipation");
  EXPECT_NEAR(part.at(1, 4, 1), 1.0 / 3, 1e-6);
  EXPECT_NEAR(part.at(1, 1, 1), 1, 1e-6);
  EXPECT_NEAR(part.at(1, 3, 2), 1, 1e-6);
  const dsvalues co = readdataset("CliqueOverlap");
  EXPECT_EQ(co.at(1, 3, 3), 2);
  EXPECT_EQ(co.at(1, 3, 5), 1);
  EXPECT_EQ(co.at(1, 1, 5), 0);
  const dsvalues cc = readdataset("Clique-by-cliqueOverlap");
  ASSERT_EQ(cc.nr, 2);
  EXPECT_EQ(cc.cells[0], (matrixrows{{3, 1}, {1, 3}}));
  EXPECT_TRUE(exists("CliquePart"));
  EXPECT_TRUE(exists("Clique-by-partition"));

  // 1-cliques are the cliques.
  const dsvalues nclq = readdataset("NClqSets");
  ASSERT_EQ(nclq.nc, 2);
  EXPECT_EQ(members(nclq, 1), abc);
  EXPECT_EQ(members(nclq, 2), cde);
  EXPECT_EQ(readdataset("NClqOver").at(1, 3, 3), 2);
  EXPECT_TRUE(exists("NClqPart"));

  // Every node is within 2 of every other through c: one 2-clan of all.
  const dsvalues clan = readdataset("NClanSet");
  ASSERT_EQ(clan.nc, 1);
  EXPECT_EQ(members(clan, 1), all);
  EXPECT_EQ(readdataset("NClanOvr").at(1, 1, 5), 1);
  EXPECT_TRUE(exists("NClanPrt"));

  // 1-plexes are the cliques of the union graph.
  const dsvalues plex = readdataset("KPlexSet");
  ASSERT_EQ(plex.nc, 2);
  EXPECT_EQ(members(plex, 1), abc);
  EXPECT_EQ(members(plex, 2), cde);
  EXPECT_EQ(readdataset("KPlexOvr").at(1, 3, 3), 2);
  EXPECT_TRUE(exists("KPlexPrt"));
  EXPECT_TRUE(has(logtext(r.out, 5), "2 k-plexes found.\n\n   1:  a b c\n   2:  c d e")) << logtext(r.out, 5);
}

}  // namespace
}  // namespace vt::test
