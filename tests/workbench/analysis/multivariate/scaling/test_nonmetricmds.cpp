// The Non-metric MDS command without the driver: the pair list, the starts,
// the equivalences the ranks promise (similarities against their mirrored
// dissimilarities, asymmetric data against their pair means), the hand-over
// to the viewer and every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/utedgelist.h"
#include "kernels/scaling/ug2minissa.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/pacedstop.h"
#include "tests/support/testsupport.h"
#include "workbench/analysis/multivariate/scaling/xnonmetricmds.h"
#include "workbench/analysis/multivariate/scaling/xnonmetricmdsform.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

// Twelve points in the plane; their distances are the fixture of most runs.
const double nmdspoints[12][2] = {{0, 0},   {3, 1}, {1, 4}, {5, 5},  {-2, 3},  {4, -2},
                                  {-1, -3}, {6, 2}, {2, 7}, {-4, 0}, {0.5, 2}, {3.5, 3.5}};

double nmdsdistance(int i, int j) {
  return std::hypot(nmdspoints[i][0] - nmdspoints[j][0], nmdspoints[i][1] - nmdspoints[j][1]);
}

matrixrows nmdsmatrix(double (*f)(double)) {
  matrixrows m(12, std::vector<double>(12, 0));
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) m[i][j] = i == j ? 0 : f(nmdsdistance(i, j));
  return m;
}

std::vector<std::string> nmdslabels() {
  std::vector<std::string> l;
  for (char c = 'a'; c < 'a' + 12; ++c) l.push_back(std::string(1, c));
  return l;
}

class nonmetriccommand : public scriptedformtest {
 protected:
  nonmetriccommand() : scriptedformtest("nonmetriccommand") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    nonmetricmdsanswers = nonmetricmdssettings();
    scatterplotviewer().hide();
  }
  // The run on these settings; the messages it showed.
  bool run(const std::string& input, std::int32_t datatype, std::int32_t start, smallint dims = 2,
           const std::string& output = "coords", const std::string& startfn = "") {
    nonmetricmdssettings& s = nonmetricmdsanswers;
    s.inputfn = file(input);
    s.datatype = datatype;
    s.starttype = start;
    s.dimensions = dims;
    s.outputfn = file(output);
    s.startfn = startfn.empty() ? "" : file(startfn);
    sys::scriptedhandler().clear();
    sys::clearstartrecords();
    return nonmetricmdsrun();
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> m;
    for (const auto& r : sys::scriptedhandler().shown) m.push_back(r.text);
    return m;
  }
  static bool logshown() { return !sys::startrecords().empty(); }
};

TEST_F(nonmetriccommand, PairsFromMatrix) {
  // Pair means written back below the diagonal; a pair with a missing cell
  // left out; values over the largest magnitude, similarities as 1 - v.
  tsmat x;
  fillmatrix(x, {{0, 1, 8}, {3, 0, 1E38}, {4, 2, 0}});
  for (std::int32_t type : {1, 2}) {
    tsmat y;
    ASSERT_TRUE(y.copyvalues(x));
    tedgelist p;
    ASSERT_TRUE(p.allocsize(3));
    pairsfrommatrix(y, 3, type, p);
    ASSERT_EQ(p.n, 2);
    EXPECT_EQ(p.id.getvalue(1), 2);
    EXPECT_EQ(p.jd.getvalue(1), 1);
    EXPECT_EQ(p.id.getvalue(2), 3);
    EXPECT_EQ(p.jd.getvalue(2), 1);
    EXPECT_EQ(y.getvalue(2, 1), 2);  // (3 + 1) / 2
    EXPECT_EQ(y.getvalue(3, 1), 6);  // (4 + 8) / 2
    EXPECT_FLOAT_EQ(p.getvalue(1), type == 1 ? 1 - 2.0f / 6 : 2.0f / 6);
    EXPECT_FLOAT_EQ(p.getvalue(2), type == 1 ? 0 : 1);
  }
}

TEST_F(nonmetriccommand, TorscaSimilaritiesMatchTheirMirroredDissimilarities) {
  // s = 20 - d; the dissimilarity matrix 1 - s / max|s| orders the pairs alike.
  matrixrows s = nmdsmatrix([](double d) { return 20 - d; });
  double top = 0;
  for (auto& r : s)
    for (double v : r) top = std::max(top, std::fabs(v));
  matrixrows d = s;
  for (auto& r : d)
    for (double& v : r) v = 1 - v / top;
  writeliteraldataset(file("S"), {s}, nmdslabels());
  writeliteraldataset(file("D"), {d}, nmdslabels());
  ASSERT_TRUE(run("S", 1, 2, 2, "fromS"));
  ASSERT_TRUE(run("D", 2, 2, 2, "fromD"));
  const dsvalues a = readliteraldataset(file("fromS")), b = readliteraldataset(file("fromD"));
  ASSERT_EQ(a.nm, 1);
  ASSERT_EQ(b.nm, 1);
  for (int i = 1; i <= 12; ++i)
    for (int m = 1; m <= 2; ++m) EXPECT_NEAR(a.at(1, i, m), b.at(1, i, m), 1e-6) << i << " " << m;
  EXPECT_EQ(a.rows, nmdslabels());
}

TEST_F(nonmetriccommand, AsymmetricDataScaleOnPairMeans) {
  // x(i,j) = d + e, x(j,i) = d - e: the pair means are the distances
  // (whole tenths and halves, so every mean is exact in single precision).
  matrixrows sym = nmdsmatrix([](double d) { return std::round(10 * d); });
  matrixrows asym = sym;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < i; ++j) {
      const double e = 0.5 * ((i + 2 * j) % 5);
      asym[i][j] += e;
      asym[j][i] -= e;
    }
  // A pair with one missing cell is left out, as when both are missing.
  matrixrows onegone = sym, bothgone = sym;
  onegone[4][1] = 1E38;
  bothgone[4][1] = bothgone[1][4] = 1E38;
  writeliteraldataset(file("sym"), {sym});
  writeliteraldataset(file("asym"), {asym});
  writeliteraldataset(file("onegone"), {onegone});
  writeliteraldataset(file("bothgone"), {bothgone});
  ASSERT_TRUE(run("sym", 2, 2, 2, "c1"));
  ASSERT_TRUE(run("asym", 2, 2, 2, "c2"));
  ASSERT_TRUE(run("onegone", 2, 2, 2, "c3"));
  ASSERT_TRUE(run("bothgone", 2, 2, 2, "c4"));
  const dsvalues c1 = readliteraldataset(file("c1")), c2 = readliteraldataset(file("c2"));
  const dsvalues c3 = readliteraldataset(file("c3")), c4 = readliteraldataset(file("c4"));
  bool differs = false;
  for (int i = 1; i <= 12; ++i)
    for (int m = 1; m <= 2; ++m) {
      EXPECT_NEAR(c1.at(1, i, m), c2.at(1, i, m), 1e-5);
      EXPECT_EQ(c3.at(1, i, m), c4.at(1, i, m));
      differs = differs || std::fabs(c1.at(1, i, m) - c3.at(1, i, m)) > 1e-6;
    }
  EXPECT_TRUE(differs) << "leaving a pair out changes the start";
}

TEST_F(nonmetriccommand, MultiMatrixGivesOneLevelEach) {
  // The second level is an increasing transform of the first: same ranks,
  // same configuration; the third has its own.
  writeliteraldataset(file("three"),
                      {nmdsmatrix([](double d) { return d; }), nmdsmatrix([](double d) { return d * d; }),
                       nmdsmatrix([](double d) { return std::fabs(std::sin(d)); })},
                      nmdslabels(), {}, {"plain", "squared", "wavy"});
  ASSERT_TRUE(run("three", 2, 2));
  EXPECT_TRUE(logshown());
  const dsvalues v = readliteraldataset(file("coords"));
  ASSERT_EQ(v.nm, 3);
  EXPECT_EQ(v.nr, 12);
  EXPECT_EQ(v.nc, 2);
  EXPECT_EQ(v.mats, (std::vector<std::string>{"plain", "squared", "wavy"}));
  for (int i = 1; i <= 12; ++i)
    for (int m = 1; m <= 2; ++m) EXPECT_EQ(v.at(1, i, m), v.at(2, i, m));
  // Each level centred with squared coordinates summing to N.
  for (int k = 1; k <= 3; ++k) {
    double ss = 0;
    for (int i = 1; i <= 12; ++i) ss += v.at(k, i, 1) * v.at(k, i, 1) + v.at(k, i, 2) * v.at(k, i, 2);
    EXPECT_NEAR(ss, 12, 1e-3);
  }
  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  EXPECT_TRUE(viewer.showing());
  EXPECT_EQ(viewer.pMatrixComboBox->items(), (std::vector<std::string>{"plain", "squared", "wavy"}));
  EXPECT_TRUE(viewer.pUniformAxes->checked());
  EXPECT_FALSE(viewer.pScalesVisible->checked());
  EXPECT_EQ(viewer.coord.nm, 3);
  EXPECT_EQ(viewer.coord.getvalue(3, 5, 2), static_cast<float>(v.at(3, 5, 2)));
  EXPECT_EQ(lastoutput, file("coords"));
}

TEST_F(nonmetriccommand, EveryStart) {
  writeliteraldataset(file("D"), {nmdsmatrix([](double d) { return d; })}, nmdslabels());
  // Metric and Random starts reach a near-perfect fit of the distances.
  for (std::int32_t start : {1, 4}) {
    ASSERT_TRUE(run("D", 2, start, 2, "c" + std::to_string(start))) << start;
    EXPECT_TRUE(messages().empty());
  }
  ASSERT_TRUE(run("D", 2, 2, 2, "torsca"));
  // A perfect configuration as a File start ends at the first evaluation.
  ASSERT_TRUE(run("D", 2, 3, 2, "again", "torsca"));
  const dsvalues t = readliteraldataset(file("torsca")), a = readliteraldataset(file("again"));
  for (int i = 1; i <= 12; ++i)
    for (int m = 1; m <= 2; ++m) EXPECT_NEAR(a.at(1, i, m), t.at(1, i, m), 1e-5);

  // A start of the wrong shape stops with the message, nothing saved.
  writeliteraldataset(file("wide"), {matrixrows(12, std::vector<double>(3, 1))});
  EXPECT_FALSE(run("D", 2, 3, 2, "none", "wide"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Error: Coordinate matrix has 12 rows and 3 columns."}));
  EXPECT_FALSE(logshown());
  EXPECT_FALSE(sys::fileexists(file("none.##h")));
}

TEST_F(nonmetriccommand, TorscaLowersTheDimensionSetting) {
  writeliteraldataset(file("small"), {{{0, 1, 2, 3}, {1, 0, 1.5, 2.5}, {2, 1.5, 0, 1.2}, {3, 2.5, 1.2, 0}}});
  ASSERT_TRUE(run("small", 2, 2, 6));
  EXPECT_EQ(nonmetricmdsanswers.dimensions, 4);
  EXPECT_EQ(readliteraldataset(file("coords")).nc, 4);
  // The next dialog shows the lowered count.
  forms::queue(forms::answerform("TMDSDialog", [](forms::tform& f) {
    EXPECT_EQ(static_cast<forms::tedit&>(f.find("NoDims")).text(), "4");
    return static_cast<int>(forms::mrcancel);
  }));
  EXPECT_FALSE(asknonmetricmds());
}

TEST_F(nonmetriccommand, Refusals) {
  writeliteraldataset(file("pair"), {{{0, 1}, {1, 0}}});
  writeliteraldataset(file("zeros"), {matrixrows(4, std::vector<double>(4, 0))});
  writeliteraldataset(file("wide"), {matrixrows(3, std::vector<double>(4, 1))});
  struct refusal {
    std::string input;
    smallint dims;
    std::string message;
  };
  for (const refusal& r : {refusal{"pair", 1, "ERROR: Non-metric MDS needs at least three objects in one dimension."},
                           refusal{"zeros", 2, "ERROR: Every proximity is zero or missing: there is nothing to scale."},
                           refusal{"wide", 2, "ERROR: File " + file("wide") + " does not contain a square matrix."}}) {
    EXPECT_FALSE(run(r.input, 2, 2, r.dims, "out")) << r.input;
    EXPECT_EQ(messages(), std::vector<std::string>{r.message});
    EXPECT_FALSE(logshown());
    EXPECT_FALSE(scatterplotviewer().showing());
    EXPECT_FALSE(sys::fileexists(file("out.##h")));
  }
  // A dataset that is not there: the load's message, no log, no viewer.
  EXPECT_FALSE(run("absent", 2, 2));
  EXPECT_FALSE(messages().empty());
  EXPECT_FALSE(logshown());
  EXPECT_FALSE(scatterplotviewer().showing());
}

// The set-up before the iterations visits every pair, a million of them for
// 1,500 objects: each step answers the window's Stop, and a run with no
// paced window (scripted, headless) never stops there.
TEST_F(nonmetriccommand, SetUpStepsAnswerAPacedStop) {
  tsmat x;
  fillmatrix(x, nmdsmatrix([](double d) { return d; }));
  tedgelist built;
  ASSERT_TRUE(built.allocsize(66));
  pairsfrommatrix(x, 12, 2, built);
  struct step {
    const char* name;
    std::function<void(tsmat&, tedgelist&)> run;
  };
  const std::vector<step> steps = {
      {"pairs", [](tsmat& m, tedgelist& p) { pairsfrommatrix(m, 12, 2, p); }},
      {"sort", [](tsmat&, tedgelist& p) { sortpairs(p, 1, p.n, p.id, p.jd); }},
      {"torsca",
       [](tsmat&, tedgelist& p) {
         tsmat config;
         torscastart(config, p.id, p.jd, p.n, 2, 12);
       }},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.name);
    tsmat m;
    ASSERT_TRUE(m.copyvalues(x));
    tedgelist p;
    ASSERT_TRUE(p.allocsize(66));
    pairsfrommatrix(m, 12, 2, p);
    EXPECT_NO_THROW(s.run(m, p));
    pacedstop stop;
    sys::progressscope wait("Calculating ...", 0);
    EXPECT_THROW(s.run(m, p), sys::stoprequested);
    EXPECT_EQ(stop.checks, 1);
  }
}

// A Stop pressed during the load or in the set-up after it ends the run as
// a stopped one: no box, the log so far with its stopped line, the datasets
// of the earlier run byte for byte.
TEST_F(nonmetriccommand, AStopInTheLoadOrTheSetUpKeepsTheEarlierOutputs) {
  writeliteraldataset(file("D"), {nmdsmatrix([](double d) { return d; })});
  writeliteraldataset(file("D2"), {nmdsmatrix([](double d) { return d * d * d; })});
  ASSERT_TRUE(run("D", 2, 1));
  auto outputs = [this] { return readfile(file("coords.##h")) + "|" + readfile(file("coords.##d")); };
  const std::string before = outputs();
  // The checks of the load itself: the one after them is in the set-up.
  int loadchecks = 0;
  {
    pacedstop counting(1 << 30);
    sys::progressscope wait("Calculating ...", 0);
    tsmatds in;
    ASSERT_TRUE(in.loadhdr(file("D2")));
    ASSERT_TRUE(in.loaddat());
    loadchecks = counting.checks;
  }
  ASSERT_GT(loadchecks, 0);
  for (int k : {1, loadchecks + 1}) {
    SCOPED_TRACE(k);
    pacedstop stop(k);
    EXPECT_FALSE(run("D2", 2, 1));
    EXPECT_EQ(stop.checks, k);
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(logshown());
    std::string log = readfile(sys::startrecords().back().program);
    log.erase(std::remove(log.begin(), log.end(), '\0'), log.end());
    EXPECT_NE(log.find(stoppedlogline), std::string::npos) << log;
    EXPECT_EQ(outputs(), before);
  }
  ASSERT_TRUE(run("D2", 2, 1));
  EXPECT_NE(outputs(), before);  // unstopped, the other input saves other coordinates
}

TEST_F(nonmetriccommand, DialogRefusesABadDimensionText) {
  writeliteraldataset(file("D"), {nmdsmatrix([](double d) { return d; })});
  nonmetricmdsanswers.dimensions = 3;
  for (const char* bad : {"two", "0"}) {
    forms::queueanswers(std::string("form TMDSDialog\nset NoDims = ") + bad + "\npress OK\npress Cancel\n");
    sys::scriptedhandler().clear();
    EXPECT_FALSE(asknonmetricmds()) << bad;
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], std::string("No of dimensions: not a whole number from 1 to 32767: ") + bad);
    EXPECT_EQ(nonmetricmdsanswers.dimensions, 3);  // kept
  }
  // The answers as read: the type by its first letter, the start by keyword.
  forms::queueanswers(
      "form TMDSDialog\nset InputFn = D\nset NoDims = 2\nset Similarities = sim\n"
      "set StartConfig = ran\nset OutputFn = out\npress OK\n");
  ASSERT_TRUE(asknonmetricmds());
  EXPECT_EQ(nonmetricmdsanswers.datatype, 1);
  EXPECT_EQ(nonmetricmdsanswers.starttype, 4);
  EXPECT_EQ(nonmetricmdsanswers.dimensions, 2);
  EXPECT_EQ(mdsstartcode("whatever"), 0);
  forms::queueanswers("form TMDSDialog\nset StartConfig = whatever\nset Similarities = Dissimilarities\npress OK\n");
  ASSERT_TRUE(asknonmetricmds());
  EXPECT_EQ(nonmetricmdsanswers.starttype, 3);  // an unknown start is a File start
  EXPECT_EQ(nonmetricmdsanswers.datatype, 2);
}

}  // namespace
}  // namespace vt::test
