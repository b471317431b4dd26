// End to end: reach centrality and the hierarchical reduction by
// betweenness, the older dialogs made on each run, on datasets written from
// literal matrices; the values worked by hand and the datasets read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/failures.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class reachreductionvtrun : public analysisvtrun {
 protected:
  void SetUp() override {
    analysisvtrun::SetUp();
    writedataset(
        "k4",
        graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {2, 3}, {3, 2}, {2, 4}, {4, 2}, {3, 4}, {4, 3}}));
    writedataset("path", graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
    writedataset("star", graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}}), {}, {"c", "x", "y", "z"});
    writedataset("rect", {{{0, 1, 0}, {1, 0, 0}}});
  }
  static void expectcells(const dsvalues& d, const std::vector<std::vector<double>>& want) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    ASSERT_EQ(d.nc, static_cast<std::int32_t>(want[0].size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      for (std::int32_t j = 1; j <= d.nc; ++j)
        EXPECT_NEAR(d.at(1, i, j), want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], 1e-4)
            << "row " << i << " col " << j;
  }
  static std::string reach(const std::string& in) {
    return "form TReachCentralityDlg\nset \"Input dataset:\" = " + in + "\nset \"Output node-by-dist mat:\" = " + in +
           "-nbd\nset \"Output reach centrality:\" = " + in + "-reach\npress OK\n\n";
  }
  static std::string reduce(const std::string& in) {
    return "form Taskhierbet\nset \"Input Dataset: \" = " + in + "\nset \"(Output) Core sets:\" = " + in +
           "-h\nset \"(Output) Partition\" = " + in + "-p\npress OK\n\n";
  }
};

TEST_F(reachreductionvtrun, ReachCentrality) {
  // An edge 1-2 beside the isolate 3; the directed pair 1 -> 2; valued ties.
  writedataset("iso", graph(3, {{1, 2}, {2, 1}}));
  levels isogap = graph(3, {{1, 2}, {2, 1}});
  isogap[0][0][2] = isogap[0][2][0] = 1E38;  // 1 - 3 unknown: no tie, as in iso
  writedataset("isogap", isogap);
  writedataset("dir", graph(2, {{1, 2}}));
  writedataset("valued", {{{0, 3}, {3, 0}}});
  // K4 with ties of 100000 in 32-bit cells: ties of the 16-bit load, never
  // their low bits (-31072, no tie).
  levels wide =
      graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {2, 3}, {3, 2}, {2, 4}, {4, 2}, {3, 4}, {4, 3}});
  for (auto& row : wide[0])
    for (double& c : row) c *= 100000;
  writedataset("wide32", wide, {}, {}, {}, integerdt);
  const std::string rc = "Reachcentrality1Click";
  const result r =
      runanswers(reach("k4") + reach("path") + reach("iso") + reach("dir") + reach("valued") + reach("rect") +
                     "form TReachCentralityDlg\nset \"Input dataset:\" = nosuch\npress OK\npress "
                     "Cancel\n\n" +
                     reach("isogap") + reach("wide32"),
                 {rc, rc, rc, rc, rc, rc, rc, rc, rc});
  // Everybody reaches everybody in one step: itself and 3 others.
  const dsvalues k4 = readdataset("k4-reach");
  EXPECT_EQ(k4.cols, (std::vector<std::string>{"dwReach", "NormdwReach"}));
  expectcells(k4, {{4, 1}, {4, 1}, {4, 1}, {4, 1}});
  const dsvalues k4t = readdataset("k4-nbd");
  EXPECT_EQ(k4t.cols, (std::vector<std::string>{"d1"}));
  expectcells(k4t, {{1}, {1}, {1}, {1}});
  expectcells(readdataset("wide32-reach"), {{4, 1}, {4, 1}, {4, 1}, {4, 1}});
  // Path: 1 + 1 + 1/2 at the ends; every row complete at d2, so d1 alone.
  expectcells(readdataset("path-reach"), {{2.5, 2.5 / 3}, {3, 1}, {2.5, 2.5 / 3}});
  expectcells(readdataset("path-nbd"), {{0.5}, {1}, {0.5}});
  // The isolate reaches itself only; the pair never completes, so d1 and d2.
  expectcells(readdataset("iso-reach"), {{2, 2.0 / 3}, {2, 2.0 / 3}, {1, 1.0 / 3}});
  expectcells(readdataset("iso-nbd"), {{0.5, 0.5}, {0.5, 0.5}, {0, 0}});
  expectcells(readdataset("isogap-reach"), {{2, 2.0 / 3}, {2, 2.0 / 3}, {1, 1.0 / 3}});
  expectcells(readdataset("isogap-nbd"), {{0.5, 0.5}, {0.5, 0.5}, {0, 0}});
  // 1 -> 2: outwards (2, 1), inwards (1, 2), the tables by direction.
  const dsvalues d = readdataset("dir-reach");
  EXPECT_EQ(d.cols, (std::vector<std::string>{"OutdwReach", "IndwReach", "nOutdwReach", "nIndwReach"}));
  expectcells(d, {{2, 1, 1, 0.5}, {1, 2, 0.5, 1}});
  expectcells(readdataset("Out-dir-nbd"), {{1}, {0}});
  expectcells(readdataset("In-dir-nbd"), {{0}, {1}});
  EXPECT_FALSE(exists("dir-nbd"));
  expectcells(readdataset("valued-reach"), {{2, 1}, {2, 1}});

  const std::string k4log = logtext(r.out, 1);
  EXPECT_TRUE(has(k4log, "Statistics")) << k4log;
  EXPECT_FALSE(has(k4log, "N Missing"));
  EXPECT_TRUE(has(k4log, "Output reachcentrality measure matrix saved as dataset "));
  const std::string dirlog = logtext(r.out, 4);
  EXPECT_TRUE(has(dirlog, "Note: Data not symmetric, therefore separate in-closeness & out-closeness computed."));
  EXPECT_TRUE(has(dirlog, "Summary Statistics"));
  EXPECT_TRUE(has(dirlog, "Output actor-by-InReachCentrality measure matrix saved as dataset "));
  EXPECT_TRUE(has(logtext(r.out, 5), "WARNING: Data matrix dichotomized such that Xij > 0 was recoded to 1"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix."));
  EXPECT_TRUE(has(r.out, "=== message File does not exist."));
}

TEST_F(reachreductionvtrun, ReachCentralityOutputsTogetherOrNotAtAll) {
  // The second output cannot be put in place (the third rename of the
  // save, the data of both before it): the first does not replace the
  // dataset of its name, and the run ends as a refused save.
  writedataset("iso", graph(3, {{1, 2}, {2, 1}}));
  writedataset("old-nbd", {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}});
  auto bytes = [&] { return readfile(path("work/old-nbd.##h")) + "|" + readfile(path("work/old-nbd.##d")); };
  const std::string before = bytes();
  launcher = "env VT_FAILSAVE=3 ";
  const result r = runanswers(
      "form TReachCentralityDlg\nset \"Input dataset:\" = iso\nset \"Output node-by-dist mat:\" = old-nbd\n"
      "set \"Output reach centrality:\" = r\npress OK\n",
      {"Reachcentrality1Click"});
  ASSERT_EQ(r.code, sys::exitsaverefused) << r.err;
  EXPECT_EQ(bytes(), before);
  EXPECT_FALSE(exists("r"));
}

TEST_F(reachreductionvtrun, HierarchicalReduction) {
  writedataset("c4", graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 1}, {1, 4}}));
  writedataset("p5", graph(5, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 5}, {5, 4}}));
  const std::string hr = "HierarchicalReduction1Click";
  const result r = runanswers(reduce("star") + reduce("c4") + reduce("p5") + reduce("rect"), {hr, hr, hr, hr});
  // Star: the leaves go in pass 1, the centre, alone, in pass 2.
  const dsvalues h = readdataset("star-h");
  EXPECT_EQ(h.rows, (std::vector<std::string>{"   1", "   2"}));
  EXPECT_EQ(h.cols, (std::vector<std::string>{"c", "x", "y", "z"}));
  expectcells(h, {{1, 1, 1, 1}, {1, 0, 0, 0}});
  expectcells(readdataset("star-p"), {{2, 1, 1, 1}});
  // The 4-cycle: nobody has zero betweenness, one pass.
  expectcells(readdataset("c4-h"), {{1, 1, 1, 1}});
  expectcells(readdataset("c4-p"), {{1, 1, 1, 1}});
  // A 5-path peels from both ends.
  expectcells(readdataset("p5-p"), {{1, 2, 3, 2, 1}});
  const std::string log = logtext(r.out, 3);
  EXPECT_TRUE(has(log, "SUCCESSIVE NODE ELIMINATION BY BETWEENNESS")) << log;
  // Printed last pass first, the nodes of a pass side by side: 1 and 5, 2 and 4, then 3.
  EXPECT_TRUE(has(log, "             1 5 2 4 3\n")) << log;
  EXPECT_TRUE(has(log, "    1     3  0 0 0 0 1\n"));
  EXPECT_TRUE(has(log, "    3     1  1 1 1 1 1\n"));
  EXPECT_TRUE(has(log, "Partition vector saved as dataset "));
  EXPECT_TRUE(has(log, "Hierarchically nested dependency sets saved as dataset "));
  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix."));
  EXPECT_FALSE(exists("rect-h"));
}

}  // namespace
}  // namespace vt::test
