// Girvan-Newman partitions and the trace of its steps, called directly on
// the bridged triangles 1-2-3 and 4-5-6 (bridge 3-4).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "workbench/analysis/subgroups/xgirvannewman.h"

namespace vt::test {
namespace {

class girvannewmantest : public scriptedformtest {
 protected:
  girvannewmantest() : scriptedformtest("gn") {}
  static void bridged(tnodelist& g) {
    g.allocsize(6, 6);
    for (auto [i, j] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}})
      g.addedge(i, j);
  }
  // The last log, a second-generation one (UTF-16, little-endian) of ASCII text.
  std::string lastlog() const {
    std::ifstream in(file("vantorlog" + std::to_string(lognumber) + ".txt"), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i];
    return text;
  }
  static std::vector<std::int32_t> column(const timat& p, std::int32_t c) {
    std::vector<std::int32_t> v;
    for (std::int32_t i = 1; i <= p.nr; ++i) v.push_back(p.iget(i, c));
    return v;
  }
};

TEST_F(girvannewmantest, PartitionsInTheOrderRecordedAndTheTrace) {
  tnodelist g;
  bridged(g);
  timat p;
  ASSERT_TRUE(girvannewman(p, g, 10));
  // The bridge first (C2), then all six triangle edges tied at 1 (C6); no
  // edge is left, so the run ends there below its maximum.
  ASSERT_EQ(p.nc, 2);
  EXPECT_EQ(p.getcollabel(1), "C2");
  EXPECT_EQ(p.getcollabel(2), "C6");
  EXPECT_EQ(column(p, 1), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(column(p, 2), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g.countarcs(), 0);
  const std::string trace = lastlog();
  EXPECT_NE(trace.find("14 arcs\r\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("4 3 9 12\r\n\r\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("6 5 1 0\r\n\r\n"), std::string::npos) << trace;
  // The betweenness matrix of each step precedes its removals.
  EXPECT_LT(trace.find("      3 4 4 0 9 0 0"), trace.find("4 3 9 12")) << trace;
}

TEST_F(girvannewmantest, EdgelessGraphAndOneStep) {
  // No edge: one column, every node alone.
  tnodelist none;
  none.allocsize(3, 3);
  timat p;
  ASSERT_TRUE(girvannewman(p, none, 10));
  ASSERT_EQ(p.nc, 1);
  EXPECT_EQ(p.getcollabel(1), "C3");
  EXPECT_EQ(column(p, 1), (std::vector<std::int32_t>{1, 2, 3}));

  // One step without a trace: the partition and its count.
  tnodelist g;
  bridged(g);
  tivec part;
  std::int32_t clusters = 0;
  ASSERT_TRUE(gnremovestep(part, clusters, g, nullptr));
  EXPECT_EQ(clusters, 2);
  EXPECT_EQ(part.getvalue(4), 2);
  EXPECT_EQ(g.countarcs(), 12);
}

TEST_F(girvannewmantest, TheGaugeStepsByEdgesRemovedOrClustersFound) {
  // The bridged triangles, 7 edges, up to 10 clusters: the bridge goes (1 of
  // 7 edges, 2 clusters), then the six triangle edges together (7 of 7): the
  // edges are the nearer end. The path 1-...-8, 7 edges, up to 4 clusters:
  // its middle edge goes (2 clusters, half of 4: the gauge at 7 x 2 / 4 = 3
  // edges' worth), then the middles of both halves together, which reaches
  // the maximum and ends the run.
  tnodelist path;
  path.allocsize(8, 8);
  for (int i = 1; i < 8; ++i) path.addedge(i, i + 1);
  tnodelist bridge;
  bridged(bridge);
  const struct {
    tnodelist* g;
    std::int32_t maxclusters;
    std::vector<std::int64_t> positions;
    std::vector<std::string> texts;
  } cases[] = {
      {&bridge,
       10,
       {1, 7},
       {"Removing edges ...", "Removing edges: 1 of 7 removed, 2 clusters",
        "Removing edges: 7 of 7 removed, 6 clusters"}},
      {&path, 4, {3}, {"Removing edges ...", "Removing edges: 1 of 7 removed, 2 clusters"}},
  };
  for (const auto& c : cases) {
    sys::testprogress seen;
    timat p;
    ASSERT_TRUE(girvannewman(p, *c.g, c.maxclusters));
    EXPECT_EQ(seen.positions, c.positions) << c.maxclusters;
    EXPECT_EQ(seen.messages, c.texts) << c.maxclusters;
  }
}

TEST_F(girvannewmantest, UnderTheCommandsComputationTheRunReportsIntoIt) {
  // The command's computation (over its load) goes on after the division:
  // the run takes a gauge in it and neither starts nor ends one.
  tnodelist g;
  bridged(g);
  sys::testprogress seen;
  timat p;
  {
    sys::progressscope command("Calculating ...", 0);
    ASSERT_TRUE(girvannewman(p, g, 10));
    EXPECT_TRUE(command.monitor().running());
    EXPECT_EQ(command.monitor().maximum(), 7);
    EXPECT_EQ(seen.starts, 1);
    EXPECT_EQ(seen.dones, 0);
  }
  EXPECT_EQ(seen.dones, 1);
  EXPECT_EQ(seen.positions, (std::vector<std::int64_t>{1, 7}));
  EXPECT_EQ(seen.messages, (std::vector<std::string>{"Calculating ...", "Removing edges ...",
                                                     "Removing edges: 1 of 7 removed, 2 clusters",
                                                     "Removing edges: 7 of 7 removed, 6 clusters"}));
}

TEST_F(girvannewmantest, AStopEndsTheRun) {
  tnodelist g;
  bridged(g);
  timat p;
  {
    sys::testprogress stop(1);
    EXPECT_FALSE(girvannewman(p, g, 10));
    EXPECT_EQ(stop.checks, 1);
  }
  EXPECT_EQ(p.nc, 0);
  EXPECT_EQ(g.countarcs(), 14);
}

}  // namespace
}  // namespace vt::test
