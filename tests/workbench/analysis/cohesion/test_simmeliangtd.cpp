// Simmelian (embedded) ties and the Krackhardt GTD measures on graphs worked
// by hand, and both commands through the test driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kernels/cohesion/ucohesiongraph.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/cohesion/vt_krackhardtgtd.h"
#include "workbench/analysis/cohesion/vt_krackhardtgtdform.h"
#include "workbench/analysis/cohesion/vt_simmelianties.h"
#include "workbench/analysis/cohesion/vt_simmeliantiesform.h"

namespace vt::test {
namespace {

using simmelarcs = std::vector<std::pair<std::int32_t, std::int32_t>>;

simmelarcs simmelboth(const simmelarcs& edges) {
  simmelarcs a;
  for (const auto& [i, j] : edges) {
    a.emplace_back(i, j);
    a.emplace_back(j, i);
  }
  return a;
}

TEST(embeddedties, HandWorkedNetworks) {
  // A triangle: the third node for every tie.
  EXPECT_EQ(embeddedties(cohesiongraphof(3, simmelboth({{1, 2}, {1, 3}, {2, 3}}))),
            (std::vector<std::int32_t>{0, 1, 1, 1, 0, 1, 1, 1, 0}));
  // A 4-clique: two for every tie.
  const std::vector<std::int32_t> k4 =
      embeddedties(cohesiongraphof(4, simmelboth({{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}})));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) EXPECT_EQ(k4[static_cast<std::size_t>(a * 4 + b)], a == b ? 0 : 2) << a << b;
  // The kite: the tail's ties lie in no triangle; 1-3 and 2-3 share one friend.
  const std::vector<std::int32_t> kite =
      embeddedties(cohesiongraphof(5, simmelboth({{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}})));
  EXPECT_EQ(kite[0 * 5 + 2], 1);
  EXPECT_EQ(kite[2 * 5 + 3], 0);
  EXPECT_EQ(kite[3 * 5 + 4], 0);
  // Outgoing ties: only mutual pairs get a value, counting the nodes both send to.
  const std::vector<std::int32_t> out = embeddedties(cohesiongraphof(3, {{1, 2}, {2, 1}, {1, 3}, {2, 3}}));
  EXPECT_EQ(out, (std::vector<std::int32_t>{0, 1, 0, 1, 0, 0, 0, 0, 0}));
}

void expectgtd(const gtdmeasures& m, const std::vector<double>& want, const char* what) {
  for (int i = 0; i < 4; ++i) {
    if (want[static_cast<std::size_t>(i)] >= 1E37) {
      EXPECT_GE(m.value[i], 1E37) << what << " " << gtdmeasurenames[i];
    } else {
      EXPECT_NEAR(m.value[i], want[static_cast<std::size_t>(i)], 1e-12) << what << " " << gtdmeasurenames[i];
    }
  }
}

TEST(krackhardtgtd, HandWorkedNetworks) {
  const double miss = 1E38;
  // Connectedness, hierarchy, efficiency, LUB.
  expectgtd(krackhardtgtd(cohesiongraphof(6, {{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}})), {1, 1, 1, 1}, "outtree");
  expectgtd(krackhardtgtd(cohesiongraphof(3, {{1, 2}, {2, 3}, {3, 1}})), {1, 0, 0, 1}, "3-cycle");
  // Two outtrees of three: 6 of 15 pairs connected.
  expectgtd(krackhardtgtd(cohesiongraphof(6, {{1, 2}, {1, 3}, {4, 5}, {4, 6}})), {0.4, 1, 1, 1}, "two outtrees");
  expectgtd(krackhardtgtd(cohesiongraphof(3, {{1, 3}, {2, 3}})), {1, 1, 1, 0}, "two roots");
  expectgtd(krackhardtgtd(cohesiongraphof(2, {})), {0, miss, miss, miss}, "two isolates");
  expectgtd(krackhardtgtd(cohesiongraphof(1, {})), {miss, miss, miss, miss}, "one node");
  // A path 1 -> 2 -> 3 plus 1 -> 3: one excess edge of one possible.
  expectgtd(krackhardtgtd(cohesiongraphof(3, {{1, 2}, {2, 3}, {1, 3}})), {1, 1, 0, 1}, "shortcut");
}

class simmeliangtdvtrun : public analysisvtrun {};

TEST_F(simmeliangtdvtrun, SimmelianTies) {
  writedataset("tri", graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {1, 1}}));
  const result r = runanswers(
      "form TSimmelianTiesDlg\nset \"Input Dataset:\" = tri\npress OK\n"
      "form TSimmelianTiesDlg\nset \"Output dataset:\" = binary\nset \"Type of output:\" = \"Unweighted (binary)\"\n"
      "set \"Method:\" = \"Cliques (including triples)\"\npress OK\nset \"Method:\" = 0\npress OK\n",
      {"SimmelianEmbeddedties1Click", "SimmelianEmbeddedties1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "SIMMELIAN/EMBEDDED TIES")) << log;
  EXPECT_TRUE(has(log, "Tie types:                              Reciprocated"));
  const dsvalues v = readdataset("tri-Simmel");
  ASSERT_EQ(v.nr, 4);
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(v.mats, (std::vector<std::string>{"Simmelian"}));
  EXPECT_TRUE(has(r.out, "=== message Clique option not yet implemented."));
  EXPECT_EQ(readdataset("binary").cells[0], v.cells[0]);
}

TEST_F(simmeliangtdvtrun, KrackhardtGTD) {
  writedataset("tree", graph(4, {{1, 2}, {1, 3}, {3, 4}}));
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r = runanswers(
      "form Tkrackhardtgtddlg\nset \"Input dataset:\" = tree\npress OK\n"
      "form Tkrackhardtgtddlg\nset \"Input dataset:\" = tree\nset \"Output dataset:\" = some\n"
      "set \"Measures:\" = \"Connectedness, LUBedness\"\npress OK\n"
      "form Tkrackhardtgtddlg\nset \"Input dataset:\" = wide\npress OK\n",
      {"KrackhardtGTD1Click", "KrackhardtGTD1Click", "KrackhardtGTD1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "GTD measures saved as dataset: tree-GTD")) << r.out;
  const dsvalues all = readdataset("tree-GTD"), some = readdataset("some");
  EXPECT_EQ(all.rows, (std::vector<std::string>{"Connectedness", "Hierarchy", "Efficiency", "LUB"}));
  EXPECT_EQ(all.cells[0], (matrixrows{{1}, {1}, {1}, {1}}));
  EXPECT_EQ(some.at(1, 1, 1), 1);
  EXPECT_GE(some.at(1, 2, 1), 1E37);
  EXPECT_GE(some.at(1, 3, 1), 1E37);
  EXPECT_EQ(some.at(1, 4, 1), 1);
  EXPECT_TRUE(has(r.out, "=== message Network dataset must be square. wide has 2 rows and 3 columns.")) << r.out;
}

}  // namespace
}  // namespace vt::test
