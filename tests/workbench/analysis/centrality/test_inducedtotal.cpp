// The run routines of induced centrality, the total decomposition and the
// weighted betweenness called directly: a stop saves nothing; the 2-mode
// betweenness maximum by hand; an attribute vector too short for the network.
// The commands that recompute a measure once per node save the same bytes on
// one thread and on four, and a stop in the middle of their loop keeps the
// datasets already there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "kernels/random/urangen.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/centrality/vt_fragmentation.h"
#include "workbench/analysis/centrality/vt_groupdegreeoptimize.h"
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
  // The first check falls in the whole network's edge betweenness, the
  // second between nodes.
  for (int stopat : {1, 2}) {
    sys::testprogress stop(stopat);
    inducedcentralitysettings s;
    s.inputfn = file("path");
    s.outputfn = file("ic");
    EXPECT_FALSE(runinducedcentrality(s)) << stopat;
    EXPECT_EQ(stop.checks, stopat);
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

// n nodes, about 3n arcs drawn at random; symmetric when asked.
matrixrows randomnetwork(std::int32_t n, bool symmetric, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
  matrixrows a(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0));
  for (std::int32_t t = 0; t < 3 * n; ++t) {
    const auto i = static_cast<std::size_t>(pick(gen)), j = static_cast<std::size_t>(pick(gen));
    if (i == j) continue;
    a[i][j] = 1;
    if (symmetric) a[j][i] = 1;
  }
  return a;
}

std::string filebytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class pernodeloops : public inducedtotalruns {
 protected:
  void SetUp() override {
    inducedtotalruns::SetUp();
    writeliteraldataset(file("d"), {randomnetwork(40, false, 11)});
    writeliteraldataset(file("u"), {randomnetwork(40, true, 12), randomnetwork(40, true, 13)});
  }
  void TearDown() override {
    sys::setthreadcount(0);
    inducedtotalruns::TearDown();
  }
  struct command {
    std::string what;
    std::function<bool()> run;
    std::vector<std::string> outputs;
  };
  std::vector<command> commands() {
    std::vector<command> all;
    for (const char* net : {"d", "u"})
      for (std::int32_t measure = 0; measure < 5; ++measure)
        for (std::int32_t version : {0, 1}) {
          totalcentralitysettings s;
          s.inputfn = file(net);
          s.outputfn = file("tc");
          s.depfn = file("tcd");
          s.measure = measure;
          s.version = version;
          all.push_back({std::string("total ") + net + " " + std::to_string(measure) + " " + std::to_string(version),
                         [s] { return runtotalcentrality(s); },
                         {"tc", "tcd"}});
        }
    for (const char* net : {"d", "u"}) {
      inducedcentralitysettings s;
      s.inputfn = file(net);
      s.outputfn = file("ic");
      all.push_back({std::string("induced ") + net, [s] { return runinducedcentrality(s); }, {"ic"}});
    }
    for (std::int32_t method : {0, 1}) {
      fragmentationsettings s;
      s.inputfn = file("d");
      s.outputfn = file("fr");
      s.method = method;
      all.push_back({"fragmentation " + std::to_string(method), [s] { return runfragmentation(s); }, {"fr"}});
    }
    for (std::int32_t index : {0, 1})
      all.push_back({"fragmentation centrality " + std::to_string(index),
                     [this, index] { return runfragmentationcentrality(file("d"), file("fc"), "", index); },
                     {"fc"}});
    groupdegreeoptimizesettings g;
    g.inputfn = file("d");
    g.outputfn = file("best");
    g.groupsize = 4;
    g.maxstarts = 300;  // more than one round of drawn groups
    g.maxit = 1;        // climbs that end apart
    all.push_back({"group search",
                   [g] {
                     randintseed = -5;  // the same draws each time
                     return groupdegreeoptimizepass(g);
                   },
                   {"best"}});
    return all;
  }
};

TEST_F(pernodeloops, OneThreadAndFourSaveTheSameBytes) {
  for (const command& c : commands()) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> saved[2];
    for (int k = 0; k < 2; ++k) {
      sys::setthreadcount(k == 0 ? 1 : 4);
      for (const std::string& o : c.outputs) std::filesystem::remove(file(o) + ".##d");
      ASSERT_TRUE(c.run());
      for (const std::string& o : c.outputs) saved[k].push_back(filebytes(file(o) + ".##d"));
    }
    for (std::size_t o = 0; o < c.outputs.size(); ++o) {
      EXPECT_FALSE(saved[0][o].empty()) << c.outputs[o];
      EXPECT_TRUE(saved[0][o] == saved[1][o]) << c.outputs[o];
    }
  }
}

TEST_F(pernodeloops, AStopInTheLoopKeepsTheDatasetsAlreadyThere) {
  sys::setthreadcount(4);
  const std::vector<command> all = commands();
  for (const command& c : all) {
    if (c.what.rfind("fragmentation centrality", 0) == 0) continue;  // it has no Stop
    SCOPED_TRACE(c.what);
    for (const std::string& o : c.outputs) writeliteraldataset(file(o), {{{7, 8}, {9, 10}}});
    std::vector<std::string> before;
    for (const std::string& o : c.outputs) before.push_back(filebytes(file(o) + ".##d") + filebytes(file(o) + ".##h"));
    {
      sys::testprogress stop(3);  // after some nodes are done, others under way
      EXPECT_FALSE(c.run());
      EXPECT_EQ(stop.checks, 3);
    }
    for (std::size_t o = 0; o < c.outputs.size(); ++o)
      EXPECT_TRUE(filebytes(file(c.outputs[o]) + ".##d") + filebytes(file(c.outputs[o]) + ".##h") == before[o])
          << c.outputs[o];
  }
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
