// The group machinery: storing, saving and listing groups, co-membership,
// diameter, diagram kind.
#include <gtest/gtest.h>

#include <string>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/usmatrix.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xgroups.h"

namespace vt::test {
namespace {

TEST(groups, StoresInAnyOrderAndCountsCoMembership) {
  groupset g;
  storegroupcolumn(g, {3, 1, 2}, 1);
  storegroupcolumn(g, {5, 4, 3}, 2);
  ASSERT_EQ(g.size(), 2);
  EXPECT_EQ(g.members[1], (std::vector<std::int32_t>{3, 4, 5}));
  smatrix co;
  ASSERT_EQ(co.allocsize(5, 5), 0);
  comembership(g, co);
  // Node 3 is in both triangles, everyone else in one.
  const double want[5][5] = {{1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 2, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}};
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(co.fget(i, j), want[i - 1][j - 1]) << i << "," << j;
}

TEST(groups, AnIndicatorPastADatasetsColumnsIsRefusedWithItsReason) {
  groupset g;
  g.members.resize(32767, {1});
  EXPECT_EQ(groupcolumnsrefused(g, "k-plexes"), "");
  g.members.push_back({1});
  EXPECT_EQ(groupcolumnsrefused(g, "k-plexes"), "more than 32767 k-plexes: raise the minimum size");
}

class groupsfolder : public scriptedformtest {
 protected:
  groupsfolder() : scriptedformtest("groups") {}
};

TEST_F(groupsfolder, SavedListedAndAStopNoted) {
  groupset g;
  storegroupcolumn(g, {1, 2}, 1);
  storegroupcolumn(g, {2, 3}, 2);
  bmatrix a;
  ASSERT_EQ(a.allocsize(3, 3), 0);
  ASSERT_EQ(a.rdvn.allocsize(3), 0);
  ASSERT_EQ(a.cdvn.allocsize(3), 0);
  for (int i = 1; i <= 3; ++i) {
    a.rdvn.lput(i, std::string("r") + static_cast<char>('a' + i - 1));
    a.cdvn.lput(i, std::string(1, static_cast<char>('a' + i - 1)));
  }
  std::string logname;
  {
    logfile log("Test", "");
    logname = log.fn;
    std::string refused;
    ASSERT_TRUE(saveandlistgroups(log, g, a, file("sets"), true, "groups", "2-cliques", refused));
    EXPECT_EQ(refused, "");
    log.closelogfile();
  }
  const std::string text = readfile(logname);
  const auto stop = text.find("Search stopped: the groups found so far are listed.");
  const auto count = text.find("2 2-cliques found.");
  ASSERT_NE(stop, std::string::npos) << text;
  ASSERT_NE(count, std::string::npos) << text;
  EXPECT_LT(stop, count) << text;
  // The listing names members by the column labels.
  EXPECT_NE(text.find("   1:  a b"), std::string::npos) << text;
  EXPECT_NE(text.find("   2:  b c"), std::string::npos) << text;
  // The indicator: actors as rows under the row labels, a column per group.
  bmatrix back;
  ASSERT_EQ(back.load(file("sets")), 0);
  ASSERT_EQ(back.nr, 3);
  ASSERT_EQ(back.nc, 2);
  const int want[3][2] = {{1, 0}, {1, 1}, {0, 1}};
  for (int i = 1; i <= 3; ++i)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(back.getvalue(i, c), want[i - 1][c - 1]) << i << "," << c;
  EXPECT_EQ(back.rdvn.lget(3), "rc");
}

TEST(groups, DiameterOfPathAndDisconnectedGraph) {
  bmatrix m;
  ASSERT_EQ(m.allocsize(4, 4), 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) m.setvalue(i, j, std::abs(i - j) == 1 ? 1 : 0);
  EXPECT_EQ(graphdiameter(m, true), 3);
  EXPECT_EQ(m.getvalue(4, 1), 3);
  // Split off node 4: unreachable pairs count as the matrix's size.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) m.setvalue(i, j, std::abs(i - j) == 1 && i < 4 && j < 4 ? 1 : 0);
  EXPECT_EQ(graphdiameter(m, false), 4);
}

TEST(groups, DiagramKind) {
  const struct {
    const char* text;
    int kind;
  } cases[] = {{"Dendrogram", 1}, {" ,tree", 2}, {"d", 1}, {"", 0}, {"X", 0}, {"Tree Diagram", 2}};
  for (const auto& c : cases) EXPECT_EQ(diagramkind(c.text), c.kind) << c.text;
}

}  // namespace
}  // namespace vt::test
