// The run routines of induced centrality, the total decomposition and the
// weighted betweenness called directly: a stop saves nothing; the 2-mode
// betweenness maximum by hand; an attribute vector too short for the network.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/centrality/vt_inducedcentrality.h"
#include "workbench/analysis/centrality/vt_totalcentrality.h"
#include "workbench/analysis/centrality/vt_twomodecentrality.h"
#include "workbench/analysis/centrality/vt_weightedbetweenness.h"

namespace vt::test {
namespace {

class inducedtotalruns : public scriptedformtest {
 protected:
  inducedtotalruns() : scriptedformtest("inducedtotal") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    writeliteraldataset(file("path"), {{{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}}});
  }
};

TEST_F(inducedtotalruns, AStopSavesNothing) {
  {
    sys::testprogress stop(2);
    inducedcentralitysettings s;
    s.inputfn = file("path");
    s.outputfn = file("ic");
    EXPECT_FALSE(runinducedcentrality(s));
  }
  {
    sys::testprogress stop(2);
    totalcentralitysettings s;
    s.inputfn = file("path");
    s.outputfn = file("tc");
    s.depfn = file("tcd");
    s.measure = 3;
    EXPECT_FALSE(runtotalcentrality(s));
  }
  for (const char* o : {"ic", "tc", "tcd"}) EXPECT_FALSE(std::filesystem::exists(file(o) + ".##h")) << o;
  // Not stopped, both save.
  totalcentralitysettings s;
  s.inputfn = file("path");
  s.outputfn = file("tc");
  s.depfn = file("tcd");
  EXPECT_TRUE(runtotalcentrality(s));
  EXPECT_TRUE(std::filesystem::exists(file("tcd.##h")));
}

TEST_F(inducedtotalruns, AnAttributeVectorShorterThanTheNetworkIsRefused) {
  writeliteraldataset(file("short"), {{{1}, {2}}});
  attribweightedsettings s;
  s.inputfn = file("path");
  s.outputfn = file("awb");
  s.attrfn = file("short");
  EXPECT_FALSE(runattribweightedbetweenness(s));
  EXPECT_FALSE(std::filesystem::exists(file("awb.##h")));
}

TEST(TwoModeMaximum, BetweennessBoundByHand) {
  // M(2, 2): each row alone between the two columns, both ways. M(3, 2): a
  // row tied to both columns, one more row on each: it lies on the column
  // pair, on each row-to-far-column pair and on the row pair, 8 ordered.
  EXPECT_DOUBLE_EQ(twomodemaxbetweenness(2, 2), 4);
  EXPECT_DOUBLE_EQ(twomodemaxbetweenness(3, 2), 8);
  EXPECT_DOUBLE_EQ(twomodemaxbetweenness(1, 1), 0);
  EXPECT_DOUBLE_EQ(twomodemaxbetweenness(1, 5), 20);  // the centre of a star of 5
}

}  // namespace
}  // namespace vt::test
