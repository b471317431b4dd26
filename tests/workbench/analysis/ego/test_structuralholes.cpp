// Structural Holes in both modes on hand-worked networks: the node measures
// and dyadic rows, several levels, the undefined value, a stopped run that
// keeps the earlier outputs, the bad inputs and the form.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat3.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/ego/vt_structuralholes.h"
#include "workbench/analysis/ego/vt_structuralholesform.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

constexpr double NA = 1E38;

// Level 1: the triangle 1-2-3, the pair 4-5, the isolate 6. Level 2: a star,
// 1 tied to 2 and 3. Level 3: the one arc 1 -> 2.
levels holesfixture() {
  auto empty = [] { return matrixrows(6, std::vector<double>(6, 0)); };
  levels l(3, empty());
  auto tie = [&l](int k, int a, int b) {
    l[static_cast<std::size_t>(k)][static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] = 1;
  };
  for (auto [a, b] : {std::pair{1, 2}, {1, 3}, {2, 3}, {4, 5}}) {
    tie(0, a, b);
    tie(0, b, a);
  }
  for (int a : {2, 3}) {
    tie(1, 1, a);
    tie(1, a, 1);
  }
  tie(2, 1, 2);
  return l;
}

const std::vector<std::string> holesnames = {"a", "b", "c", "d", "e", "f"};

class structuralholes : public scriptedformtest {
 protected:
  structuralholes() : scriptedformtest("structuralholes") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    writeliteraldataset(file("net"), holesfixture(), holesnames, holesnames, {"friends", "star", "arc"});
  }
  structuralholessettings settings(std::int32_t method) const {
    structuralholessettings s;
    s.inputfn = file("net");
    s.outputfn = file("net-SH");
    s.outputrfn = file("net-DR");
    s.outputcfn = file("net-DC");
    s.method = method;
    return s;
  }
  std::string logtext() const {
    std::ifstream in(file(logprefix + std::to_string(lognumber) + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void expectrow(const dsvalues& d, std::int32_t k, std::int32_t i, const std::vector<double>& want) {
    for (std::int32_t j = 1; j <= static_cast<std::int32_t>(want.size()); ++j) {
      const double w = want[static_cast<std::size_t>(j - 1)];
      if (w == NA) {
        EXPECT_GE(d.at(k, i, j), 1E37) << "level " << k << " row " << i << " column " << j;
      } else {
        EXPECT_NEAR(d.at(k, i, j), w, 1e-5) << "level " << k << " row " << i << " column " << j;
      }
    }
  }
};

TEST_F(structuralholes, EgoNetworkModeEveryLevel) {
  runegonetwork(settings(1));
  const dsvalues nodes = readliteraldataset(file("net-SH"));
  ASSERT_EQ(nodes.nm, 3);
  ASSERT_EQ(nodes.nc, 9);
  EXPECT_EQ(nodes.mats, (std::vector<std::string>{"friends", "star", "arc"}));
  EXPECT_EQ(nodes.rows, holesnames);
  EXPECT_EQ(nodes.cols, (std::vector<std::string>{"Degree", "EffSize", "Efficiency", "Constraint", "Hierarchy",
                                                  "Ego Betweenness", "Ln(Constraint)", "Indirects", "Density"}));
  // Triangle: effective size 1, efficiency 1/2, constraint 9/8, no hierarchy,
  // ln(9/8), indirects 2 x 1/4, both alters tied: density 1.
  const std::vector<double> triangle = {2, 1, 0.5, 1.125, 0, 0, std::log(1.125), 0.5, 1};
  for (int i = 1; i <= 3; ++i) expectrow(nodes, 1, i, triangle);
  const std::vector<double> pendant = {1, 1, 1, 1, NA, 0, 0, 0, NA};
  expectrow(nodes, 1, 4, pendant);
  expectrow(nodes, 1, 5, pendant);
  expectrow(nodes, 1, 6, {0, NA, NA, NA, NA, 0, NA, 0, NA});
  // The star's centre: two unconnected alters, each ordered pair through it.
  expectrow(nodes, 2, 1, {2, 2, 1, 0.5, 0, 2, std::log(0.5), 0, 0});
  expectrow(nodes, 2, 2, pendant);
  // One arc, either direction defines the ego network.
  expectrow(nodes, 3, 1, pendant);
  expectrow(nodes, 3, 2, pendant);

  const dsvalues red = readliteraldataset(file("net-DR")), con = readliteraldataset(file("net-DC"));
  ASSERT_EQ(red.nm, 3);
  ASSERT_EQ(con.nm, 3);
  EXPECT_EQ(red.cols, holesnames);
  // Row 1: ego's own cell 0; the members 2 and 3 redundancy 1/2, constraint (3/4)^2.
  EXPECT_EQ(red.at(1, 1, 1), 0);
  EXPECT_NEAR(red.at(1, 1, 2), 0.5, 1e-6);
  EXPECT_NEAR(con.at(1, 1, 3), 0.5625, 1e-6);
  EXPECT_EQ(con.at(1, 1, 4), 0);
  EXPECT_NEAR(con.at(1, 4, 5), 1, 1e-6);
  EXPECT_NEAR(con.at(2, 1, 2), 0.25, 1e-6);
  const std::string log = logtext();
  EXPECT_NE(log.find("Ego Network -- connections 2 links beyond ego are ignored"), std::string::npos);
  EXPECT_NE(log.find("Structural hole measures saved as dataset " + file("net-SH")), std::string::npos);
}

TEST_F(structuralholes, UndefinedValueAndDefinitions) {
  struct {
    const char* text;
    double value;
  } cases[] = {{"0", 0}, {"-1", -1}, {"abc", NA}, {"NA", NA}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    structuralholessettings s = settings(1);
    s.undefined = c.text;
    runegonetwork(s);
    const dsvalues nodes = readliteraldataset(file("net-SH"));
    ASSERT_EQ(nodes.nm, 3);
    expectrow(nodes, 1, 6, {0, NA, c.value, c.value, NA, 0, c.value, 0, NA});
  }
  // Level 3's arc 1 -> 2 seen from 2: incoming ties only make 1 its alter,
  // outgoing ties only leave it alone.
  structuralholessettings s = settings(1);
  s.definition = 1;
  runegonetwork(s);
  EXPECT_EQ(readliteraldataset(file("net-SH")).at(3, 2, 1), 1);
  EXPECT_EQ(readliteraldataset(file("net-SH")).at(3, 1, 1), 0);
  s.definition = 0;
  runegonetwork(s);
  EXPECT_EQ(readliteraldataset(file("net-SH")).at(3, 2, 1), 0);
  EXPECT_EQ(readliteraldataset(file("net-SH")).at(3, 1, 1), 1);
}

TEST_F(structuralholes, WholeNetworkMode) {
  std::vector<std::string> memo;
  structuralholessettings s = settings(0);
  s.memo = [&memo](const std::string& line) { memo.push_back(line); };
  runwholenetwork(s);
  const dsvalues nodes = readliteraldataset(file("net-SH"));
  ASSERT_EQ(nodes.nm, 1);
  EXPECT_EQ(nodes.cols, (std::vector<std::string>{"EffSize", "Efficiency", "Constraint", "Hierarchy", "Indirects"}));
  expectrow(nodes, 1, 1, {1, 0.5, 1.125, 0, 0.5});
  expectrow(nodes, 1, 4, {1, 1, 1, 1, 0});   // one tie: hierarchy 1
  expectrow(nodes, 1, 6, {0, 0, 0, NA, 0});  // no tie
  const dsvalues red = readliteraldataset(file("net-DR"));
  ASSERT_EQ(red.nr, 6);
  EXPECT_NEAR(red.at(1, 2, 1), 0.5, 1e-6);
  EXPECT_EQ(red.at(1, 4, 1), 0);
  EXPECT_EQ(memo, (std::vector<std::string>{"P and M matrices constructed", "Redundancy calculated",
                                            "Constraint calculated"}));
  const std::string log = logtext();
  EXPECT_NE(log.find("Output dataset:"), std::string::npos);
  EXPECT_NE(log.find("Dyadic constraint measures saved as dataset " + file("net-DC")), std::string::npos);
}

// A run stopped part-way saves none of its three outputs, even those written
// before the stop: every earlier dataset of the same names stays byte for
// byte, nothing of the run is left beside them, and the log says so.
TEST_F(structuralholes, StoppedRunKeepsTheEarlierOutputsByteForByte) {
  levels other = holesfixture();
  other[0][2][3] = other[0][3][2] = 1;  // the triangle tied to the pair
  writeliteraldataset(file("net2"), other, holesnames, holesnames, {"friends", "star", "arc"});
  auto bytes = [this] {
    std::vector<std::string> b;
    for (const char* o : {"net-SH", "net-DR", "net-DC"})
      for (const char* ext : {".##h", ".##d"}) {
        std::ifstream in(file(o) + ext, std::ios::binary);
        b.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
      }
    return b;
  };
  // Ego mode: at the second ego of the first level, before any save, and at
  // the second ego of the second level, after the first level's three saves.
  // Whole network mode: at each of its checks; the last comes after the
  // redundancy matrix was saved.
  const struct {
    std::int32_t method;
    int stopat;
  } cases[] = {{1, 2}, {1, 8}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + " stopped at check " + std::to_string(c.stopat));
    runstructuralholes(settings(c.method));
    const std::vector<std::string> before = bytes();
    for (const std::string& b : before) ASSERT_FALSE(b.empty());
    structuralholessettings s = settings(c.method);
    s.inputfn = file("net2");
    {
      sys::testprogress stop(c.stopat);
      runstructuralholes(s);
      EXPECT_GE(stop.checks, c.stopat);
    }
    EXPECT_EQ(bytes(), before);
    const std::string log = logtext();
    EXPECT_NE(log.find(stoppedlogline), std::string::npos) << log;
    EXPECT_EQ(log.find("saved as dataset"), std::string::npos) << log;
    for (const auto& e : std::filesystem::directory_iterator(base))
      EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
    // Not stopped, the other input gives other outputs: the check has teeth.
    runstructuralholes(s);
    EXPECT_NE(bytes(), before);
  }
}

TEST_F(structuralholes, NonSquareInput) {
  writeliteraldataset(file("rect"), levels{{{0, 1, 1}, {1, 0, 0}}});
  structuralholessettings s = settings(0);
  s.inputfn = file("rect");
  const std::string message = "ERROR: File " + file("rect") + " does not contain a square matrix.";
  EXPECT_FALSE(runwholenetwork(s));
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, message);
  EXPECT_FALSE(std::filesystem::exists(file("net-SH.##h")));
  EXPECT_EQ(forms::transcripttext().find("start"), std::string::npos);  // the log closes unseen
  s.method = 1;
  EXPECT_FALSE(runegonetwork(s));
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 2u);
  EXPECT_EQ(sys::scriptedhandler().shown[1].text, message);
  EXPECT_NE(forms::transcripttext().find("start"), std::string::npos);  // this log is shown
  EXPECT_FALSE(std::filesystem::exists(file("net-SH.##h")));
}

TEST_F(structuralholes, TheForm) {
  TStructuralHolesDlg f;
  EXPECT_EQ(f.caption(), " Structural Holes");
  EXPECT_EQ(f.OutputFn->text(), "-SH");
  EXPECT_EQ(f.pMethod->itemindex(), 1);
  EXPECT_EQ(f.EgoNetDefinition->itemindex(), 2);
  EXPECT_EQ(f.pUndefined->text(), "NA");
  f.InputFn->settext(file("net") + ".##h");
  EXPECT_EQ(f.OutputFn->text(), "net-SH");
  EXPECT_EQ(f.OutputRFn->text(), "net-DR");
  EXPECT_EQ(f.OutputCFn->text(), "net-DC");
  f.set("Method:", holesmethods[0]);
  EXPECT_FALSE(f.EgoNetDefinition->visible());
  f.set("Method:", holesmethods[1]);
  EXPECT_TRUE(f.EgoNetDefinition->visible());

  // OK runs the chosen mode and closes; Esc during the run (pressed at the
  // third poll) ends the ego loop, and nothing is saved.
  f.InputFn->settext(file("net"));
  f.OutputFn->settext(file("net-SH"));
  scriptformstop(3);
  forms::queue(forms::answerform("TStructuralHolesDlg", [](forms::tform& form) { return form.press("OK"); }));
  EXPECT_EQ(f.showmodal(), sys::mrok);
  EXPECT_NE(logtext().find(stoppedlogline), std::string::npos);
  for (const char* o : {"net-SH", "net-DR", "net-DC"}) EXPECT_FALSE(std::filesystem::exists(file(o) + ".##h")) << o;
  // Not stopped, the run saves its three outputs.
  forms::queue(forms::answerform("TStructuralHolesDlg", [](forms::tform& form) { return form.press("OK"); }));
  EXPECT_EQ(f.showmodal(), sys::mrok);
  const dsvalues nodes = readliteraldataset(file("net-SH"));
  ASSERT_EQ(nodes.nm, 3);
  EXPECT_EQ(nodes.at(1, 3, 1), 2);
  EXPECT_EQ(nodes.at(1, 4, 1), 1);
}

// The neighbour lists of a level that the two-period ego commands find
// their ego networks in: a missing cell is no tie, a negative one neither.
TEST(egoneighbours, MissingAndNegativeCellsAreNoTies) {
  tsmat3 z;
  ASSERT_TRUE(z.allocate(3, 3, 1, true, true));
  z.setvalue(1, 1, 2, 1);
  z.setvalue(1, 1, 3, 1E38f);
  z.setvalue(1, 3, 2, -1);
  z.setvalue(1, 2, 3, 0.5f);
  egoneighbours nb;
  nb.build(z, 1);
  EXPECT_EQ(nb.out[1], (std::vector<std::int32_t>{2}));
  EXPECT_EQ(nb.out[2], (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(nb.out[3].empty());
  EXPECT_EQ(identifyegonet(nb, 1, 2), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(identifyegonet(nb, 3, 2), (std::vector<std::int32_t>{3, 2}));
}

}  // namespace
}  // namespace vt::test
