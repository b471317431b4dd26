// N-cliques and n-clans end to end through the test driver, on paths and
// cycles worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class ncliquevtrun : public groupsvtrun {
 protected:
  static edges cycle(int n) {
    edges e;
    for (int i = 1; i <= n; ++i) e.push_back({i, i % n + 1});
    return e;
  }
};

std::string groupanswers(const std::string& form, const std::string& in, const std::string& n,
                         const std::string& minsize, const std::string& out, const std::string& analyse = "No") {
  return "form " + form + "\nset \"Input dataset:\" = " + in + "\nset \"Value of N:\" = " + n +
         "\nset \"Minimum size:\" = " + minsize + "\nset \"Analyse pattern of overlaps:\" = " + analyse + "\nset \"" +
         (form == "TNClanDlg" ? "(Output) Group" : "(Output) Clique") + " indicator matrix:\" = " + out +
         "\npress OK\n";
}

groups sorted(groups g) {
  std::sort(g.begin(), g.end());
  return g;
}

TEST_F(ncliquevtrun, CliquesAndClansOfPathsAndCycles) {
  writedataset("path4", symmetric(4, {{1, 2}, {2, 3}, {3, 4}}));
  writedataset("c5", symmetric(5, cycle(5)));
  writedataset("c6", symmetric(6, cycle(6)));
  writedataset("c9", symmetric(9, cycle(9)));
  // Two triangles with no tie between them.
  writedataset("apart", symmetric(6, {{1, 2}, {1, 3}, {2, 3}, {4, 5}, {4, 6}, {5, 6}}));
  const groups sixruns = {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {1, 5, 6}, {1, 2, 6}};
  groups six = sixruns;
  six.push_back({1, 3, 5});
  six.push_back({2, 4, 6});
  const groups ninecliques = sorted([] {
    groups g;
    for (int i = 0; i < 9; ++i) {  // four consecutive nodes
      std::vector<int> run;
      for (int k = 0; k < 4; ++k) run.push_back((i + k) % 9 + 1);
      std::sort(run.begin(), run.end());
      g.push_back(run);
    }
    for (int i = 1; i <= 3; ++i) g.push_back({i, i + 3, i + 6});
    return g;
  }());
  groups nineclans;
  for (const auto& c : ninecliques)
    if (c.size() == 4) nineclans.push_back(c);
  const struct {
    const char* in;
    const char* n;
    const char* minsize;
    groups cliques, clans;
    bool ordered;
  } cases[] = {
      {"path4", "2", "3", {{1, 2, 3}, {2, 3, 4}}, {{1, 2, 3}, {2, 3, 4}}, true},
      {"c5", "2", "3", {{1, 2, 3, 4, 5}}, {{1, 2, 3, 4, 5}}, true},
      {"c6", "2", "3", sorted(six), sorted(sixruns), false},
      // The alternating triples of the 9-cycle are 3-cliques, disconnected inside.
      {"c9", "3", "3", ninecliques, nineclans, false},
      {"apart", "2", "3", {{1, 2, 3}, {4, 5, 6}}, {{1, 2, 3}, {4, 5, 6}}, true},
      {"path4", "2", "4", {}, {}, true},
  };
  std::string answers;
  std::vector<std::string> handlers;
  int k = 0;
  for (const auto& c : cases) {
    ++k;
    answers += groupanswers("TCliqueNDlg", c.in, c.n, c.minsize, "nc" + std::to_string(k));
    answers += groupanswers("TNClanDlg", c.in, c.n, c.minsize, "cl" + std::to_string(k));
    handlers.push_back("cliques1Click");
    handlers.push_back("NClans1Click");
  }
  const result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  k = 0;
  for (const auto& c : cases) {
    ++k;
    groups nc = groupsof("nc" + std::to_string(k)), cl = groupsof("cl" + std::to_string(k));
    if (!c.ordered) {
      nc = sorted(nc);
      cl = sorted(cl);
    }
    EXPECT_EQ(nc, c.cliques) << c.in;
    EXPECT_EQ(cl, c.clans) << c.in;
    const std::string nlog = logtext(r.out, 2 * k - 1), clog = logtext(r.out, 2 * k);
    EXPECT_TRUE(has(nlog, std::to_string(c.cliques.size()) + " " + c.n + "-cliques found.")) << nlog;
    EXPECT_TRUE(has(clog, std::to_string(c.clans.size()) + " " + c.n + "-clans found.")) << clog;
    EXPECT_TRUE(has(nlog, "Max Distance (n-):")) << nlog;
    EXPECT_TRUE(has(clog, "Group indicator matrix saved as dataset")) << clog;
  }
  EXPECT_TRUE(has(logtext(r.out, 1), "   1:  1 2 3\n   2:  2 3 4")) << logtext(r.out, 1);
  EXPECT_EQ(readdataset("nc6").nc, 0);
}

TEST_F(ncliquevtrun, DirectionIgnoredAndOverlapsAnalysed) {
  // A directed triangle and a one-way tie 3 -> 4: with N = 1 the cliques of
  // the union graph.
  writedataset("dir", graph(4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}}), {"a", "b", "c", "d"}, {"a", "b", "c", "d"});
  const result r = runanswers(
      groupanswers("TCliqueNDlg", "dir", "1", "2", "u", "Yes") + groupanswers("TNClanDlg", "dir", "1", "2", "v", "Yes"),
      {"cliques1Click", "NClans1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(groupsof("u"), (groups{{1, 2, 3}, {3, 4}}));
  EXPECT_TRUE(has(r.out, "=== message WARNING: File dir should be symmetric.")) << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "WARNING: Directed graph. Direction of arcs ignored.")) << log;
  EXPECT_TRUE(has(log, "   1:  a b c\n   2:  c d")) << log;
  EXPECT_TRUE(has(log, "Group co-membership partition-by-actor indicator matrix saved as dataset")) << log;
  EXPECT_TRUE(has(logtext(r.out, 2), "Group co-membership actor-by-partition indicator matrix saved as dataset"));
  const dsvalues co = readdataset("NClqOver");
  EXPECT_EQ(co.at(1, 3, 3), 2);
  EXPECT_EQ(co.at(1, 3, 4), 1);
  EXPECT_EQ(co.at(1, 1, 4), 0);
  EXPECT_TRUE(exists("NClanPrt"));
}

TEST_F(ncliquevtrun, BadInputs) {
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  // N-cliques show the dialog again after a failed run; n-clans end.
  const result r = runanswers(groupanswers("TCliqueNDlg", "wide", "2", "3", "w") + "form TCliqueNDlg\npress Cancel\n" +
                                  groupanswers("TNClanDlg", "wide", "2", "3", "w") +
                                  groupanswers("TCliqueNDlg", "wide", "x", "3", "w") +
                                  groupanswers("TNClanDlg", "wide", "0", "3", "w"),
                              {"cliques1Click", "NClans1Click", "cliques1Click", "NClans1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "Value of N: not a whole number from 1 to 32767: x")) << r.out;
  EXPECT_TRUE(has(r.out, "Value of N: not a whole number from 1 to 32767: 0")) << r.out;
  EXPECT_FALSE(exists("w"));
}

}  // namespace
}  // namespace vt::test
