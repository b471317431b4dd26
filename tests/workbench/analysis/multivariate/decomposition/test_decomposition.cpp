// The decomposition commands without the driver: what the scatter plot
// viewer receives, and the Test button's check in the progress window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/multivariate/decomposition/vt_asymeigendecompositionform.h"
#include "workbench/analysis/multivariate/decomposition/xsvd.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

// Runs the decomposition commands in process and inspects the forms they leave behind. SetUp hides
// the scatter plot viewer, which is reached through one accessor and may still be open, so a later
// showing() proves that the command under test opened it. One test passes settings straight to the
// run functions and compares the viewer's coordinates with the saved dataset; the other clicks a
// button and reads the progress memo.
class decompositioncommand : public scriptedformtest {
 protected:
  decompositioncommand() : scriptedformtest("decompositioncommand") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    scatterplotviewer().hide();
  }
};

TEST_F(decompositioncommand, TheViewerReceivesEveryLevel) {
  writeliteraldataset(file("x"), {{{3, 0}, {0, 2}, {0, 0}}, {{1, 2}, {2, 1}, {1, 1}}}, {"a", "b", "c"}, {"p", "q"},
                      {"one", "two"});
  svdsettings s;
  s.inputfn = file("x");
  s.factors = 2;
  s.method = 3;
  // The preset output names are kept and only passed through file(), so the combined scores can be
  // read back below as RCScores.
  for (std::string* n : {&s.rowfn, &s.colfn, &s.svfn, &s.reconfn, &s.combfn}) *n = file(*n);
  ASSERT_TRUE(svdrun(s));
  const dsvalues c = readliteraldataset(file("RCScores"));
  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  EXPECT_TRUE(viewer.showing());
  EXPECT_TRUE(viewer.pUniformAxes->checked());
  EXPECT_FALSE(viewer.pScalesVisible->checked());
  // Fatal on a mismatch, because the loop below indexes both levels.
  ASSERT_EQ(viewer.coord.nm, 2);
  // Rows and columns are stacked: 3 row points plus 2 column points give 5, so row 4 is the first
  // column, p.
  EXPECT_EQ(viewer.coord.nr, 5);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 5; ++i)
      for (int f = 1; f <= 2; ++f) EXPECT_EQ(viewer.coord.getvalue(k, i, f), static_cast<float>(c.at(k, i, f)));
  EXPECT_EQ(viewer.coord.getrowlabel(4), "p");
  EXPECT_EQ(lastoutput, file("x"));

  // Hidden again, or the second showing() would pass on the SVD's window.
  viewer.hide();
  correspondencesettings t;
  t.inputfn = file("x");
  t.factors = 1;
  for (std::string* n : {&t.rowfn, &t.colfn, &t.svfn, &t.reconfn, &t.combfn}) *n = file(*n);
  ASSERT_TRUE(correspondencerun(t));
  EXPECT_TRUE(viewer.showing());
  EXPECT_EQ(viewer.coord.nm, 2);
  // One factor after the SVD's two shows that the coordinates were replaced.
  EXPECT_EQ(viewer.coord.nc, 1);
}

TEST_F(decompositioncommand, TheTestButtonReportsTheResiduals) {
  TAsymEigenDecomposition& f = asymeigendecomposition();
  f.BitBtn1Click();
  const std::string memo = f.progresswindow().Memo1->text();
  EXPECT_EQ(f.progresswindow().caption(), " Computational Progress");
  EXPECT_NE(memo.find("Random n = 40: residual"), std::string::npos) << memo;
  EXPECT_NE(memo.find("All residuals below 1E-8."), std::string::npos) << memo;
  f.progresswindow().hide();
}

}  // namespace
}  // namespace vt::test
