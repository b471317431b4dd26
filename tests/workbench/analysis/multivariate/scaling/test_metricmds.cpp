// The Metric MDS command's rescaling of the data, without the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/pacedstop.h"
#include "tests/support/testsupport.h"
#include "workbench/analysis/multivariate/scaling/xmetricmds.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

void metricfill(smatrix& m, const std::vector<std::vector<double>>& rows) {
  m.allocsize(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows.size(); ++j)
      m.setvalue(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), static_cast<float>(rows[i][j]));
}

TEST(metricmdsscaling, SimilaritiesMissingCellsAndTheConstant) {
  // min 2 and max 10 over all cells, the diagonal included: range 8.
  smatrix s, d;
  metricfill(s, {{10, 6, 1E38}, {6, 10, 2}, {4, 2, 1E38}});
  ASSERT_TRUE(scaleproximities(s, 3, true, false));
  EXPECT_FLOAT_EQ(s.getvalue(1, 1), 0);    // 1 - (10 - 2) / 8
  EXPECT_FLOAT_EQ(s.getvalue(1, 2), 0.5);  // 1 - 4 / 8
  EXPECT_FLOAT_EQ(s.getvalue(2, 3), 1);
  EXPECT_FLOAT_EQ(s.getvalue(3, 1), 0.75);
  EXPECT_FLOAT_EQ(s.getvalue(1, 3), 0.5);  // missing off the diagonal
  EXPECT_FLOAT_EQ(s.getvalue(3, 3), 0);    // missing on it
  // Dissimilarities (x - min) / range; 1 - 9 - 0 breaks the triangle
  // inequality by 8/9, which the constant adds off the diagonal only.
  metricfill(d, {{0, 1, 9}, {1, 0, 0}, {9, 0, 0}});
  ASSERT_TRUE(scaleproximities(d, 3, false, true));
  const float c = 8.0f / 9;
  EXPECT_NEAR(d.getvalue(1, 3), 1 + c, 1e-6);
  EXPECT_NEAR(d.getvalue(1, 2), 1.0f / 9 + c, 1e-6);
  EXPECT_NEAR(d.getvalue(2, 3), c, 1e-6);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(d.getvalue(i, i), 0) << i;
}

class metricmdscommand : public scriptedformtest {
 protected:
  metricmdscommand() : scriptedformtest("metricmdscommand") {}
  // Dissimilarities of input, without the constant, into "coords".
  metricmdssettings settings(const std::string& input) const {
    metricmdssettings s;
    s.inputfn = file(input);
    s.similarities = false;
    s.euclidean = false;
    s.outputfn = file("coords");
    return s;
  }
};

TEST_F(metricmdscommand, TheViewerReceivesEveryLevel) {
  const std::vector<std::vector<double>> line = {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}};
  writeliteraldataset(file("d"), {line, line}, {"a", "b", "c"}, {}, {"one", "two"});
  scatterplotviewer().hide();
  metricmdssettings s = settings("d");
  ASSERT_TRUE(metricmdsrun(s));
  const dsvalues c = readliteraldataset(file("coords"));
  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  EXPECT_TRUE(viewer.showing());
  ASSERT_EQ(viewer.coord.nm, 2);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(viewer.coord.getvalue(k, i, 1), static_cast<float>(c.at(k, i, 1)));
  EXPECT_EQ(viewer.coord.getrowlabel(3), "c");
  EXPECT_EQ(lastoutput, file("coords"));
}

// A Stop in the load, in the rescaling's passes over the cells or on either
// side of the start's decomposition ends the run as a stopped one: no box,
// the log so far with its stopped line, the coordinates of the earlier run
// byte for byte.
TEST_F(metricmdscommand, AStopInTheLoadOrTheSetUpKeepsTheEarlierOutputs) {
  writeliteraldataset(file("d"), {{{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}});
  writeliteraldataset(file("d2"), {{{0, 3, 4}, {3, 0, 5}, {4, 5, 0}}});
  scatterplotviewer().hide();
  metricmdssettings s = settings("d");
  ASSERT_TRUE(metricmdsrun(s));
  auto outputs = [this] { return readfile(file("coords.##h")) + "|" + readfile(file("coords.##d")); };
  const std::string before = outputs();
  s.inputfn = file("d2");
  // The checks of the cells' load (its header is read before the run's
  // scope); then 2 x 3 rows of rescaling, 3 x 3 rows of the start's
  // set-up, and the two around its decomposition.
  int loadchecks = 0;
  {
    smatrix d;
    ASSERT_EQ(d.loadhdr(file("d2.##h")), 0);
    vt::test::pacedstop counting(1 << 30);
    sys::progressscope wait("Calculating ...", 0);
    ASSERT_EQ(d.loaddata(file("d2.##d")), 0);
    loadchecks = counting.checks;
  }
  ASSERT_GT(loadchecks, 0);
  for (int k : {1, loadchecks + 1, loadchecks + 6 + 9 + 1, loadchecks + 6 + 9 + 2}) {
    SCOPED_TRACE(k);
    sys::clearstartrecords();
    vt::test::pacedstop stop(k);
    EXPECT_FALSE(metricmdsrun(s));
    EXPECT_EQ(stop.checks, k);
    EXPECT_TRUE(shownmessages().empty());
    ASSERT_FALSE(sys::startrecords().empty());
    std::string log = readfile(sys::startrecords().back().program);
    log.erase(std::remove(log.begin(), log.end(), '\0'), log.end());
    EXPECT_NE(log.find(stoppedlogline), std::string::npos) << log;
    EXPECT_EQ(outputs(), before);
  }
  ASSERT_TRUE(metricmdsrun(s));
  EXPECT_NE(outputs(), before);  // unstopped, the other distances give other coordinates
}

}  // namespace
}  // namespace vt::test
