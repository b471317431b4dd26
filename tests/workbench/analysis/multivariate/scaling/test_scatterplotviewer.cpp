// The scatter plot viewer under the offscreen platform: the boxes setcoord
// fills, the points and bounds a redraw plots, the display-only changes
// and what undoes them, Open and Save as.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"

namespace vt::test {
namespace {

class scatterviewer : public scriptedformtest {
 protected:
  scatterviewer() : scriptedformtest("scatterviewer") {}
  // rows x cols of one level with labels r1.., c1..
  static void coordinates(tsmat& c, const matrixrows& rows) {
    fillmatrix(c, rows);
    ASSERT_TRUE(c.alloclabels(0));
    for (std::int32_t i = 1; i <= c.nr; ++i) c.rdvn.setvalue(i, "r" + std::to_string(i));
    for (std::int32_t j = 1; j <= c.nc; ++j) c.cdvn.setvalue(j, "c" + std::to_string(j));
  }
  static const chart::tchart& chartof(TScatterPlotViewerDlg& v) { return v.Chart1->chart; }
};

TEST_F(scatterviewer, SetcoordFillsTheBoxes) {
  TScatterPlotViewerDlg v;
  tsmat a, b;
  coordinates(a, {{1, 2, 3}, {4, 5, 6}});
  a.nm = 2;
  ASSERT_TRUE(a.alloclabels(3));
  a.mdvn.setvalue(1, "first");
  a.mdvn.setvalue(2, "second");
  coordinates(b, {{7, 8, 9}, {10, 11, 12}});
  ASSERT_TRUE(v.setcoord(a, true, 1));
  ASSERT_TRUE(v.setcoord(b, false, 2));  // labels kept from the first
  EXPECT_EQ(v.pMatrixComboBox->items(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(v.pMatrixComboBox->itemindex(), 0);
  EXPECT_EQ(v.pXcombobox->items(), (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_EQ(v.SelectList->items(), v.pXcombobox->items());
  EXPECT_EQ(v.pXcombobox->itemindex(), 0);
  EXPECT_EQ(v.pYcombobox->itemindex(), 1);
  EXPECT_EQ(v.labels, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(v.coord.getvalue(2, 2, 3), 12);
  EXPECT_EQ(chartof(v).series.x, (std::vector<double>{1, 4}));
  EXPECT_EQ(chartof(v).series.y, (std::vector<double>{2, 5}));

  // The second level with columns 3 against 1.
  v.set("pMatrixComboBox", "second");
  v.set("pYcombobox", "c1");
  v.set("pXcombobox", "c3");
  EXPECT_EQ(chartof(v).series.x, (std::vector<double>{9, 12}));
  EXPECT_EQ(chartof(v).series.y, (std::vector<double>{7, 10}));

  // One column: plotted against itself.
  tsmat one;
  coordinates(one, {{1}, {2}, {3}});
  ASSERT_TRUE(v.setcoord(one, true, 1));
  EXPECT_EQ(v.pXcombobox->itemindex(), 0);
  EXPECT_EQ(v.pYcombobox->itemindex(), 0);
  EXPECT_EQ(chartof(v).series.x, chartof(v).series.y);
  EXPECT_EQ(chartof(v).series.count(), 3);

  // The first-generation form.
  smatrix s;
  ASSERT_EQ(s.allocsize(2, 2), 0);
  s.setvalue(1, 1, 5);
  s.setvalue(2, 2, 6);
  ASSERT_TRUE(v.setcoord(s, true, 1));
  EXPECT_EQ(chartof(v).series.x, (std::vector<double>{5, 0}));
  EXPECT_EQ(chartof(v).series.y, (std::vector<double>{0, 6}));
}

TEST_F(scatterviewer, MissingRowsAreLeftOutAndLabelsStayAligned) {
  TScatterPlotViewerDlg v;
  tsmat c;
  coordinates(c, {{1, 1}, {2, 1E38}, {1E38, 3}, {4, 4}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  EXPECT_EQ(chartof(v).series.x, (std::vector<double>{1, 4}));
  EXPECT_EQ(chartof(v).labels, (std::vector<std::string>{"r1", "r4"}));
  EXPECT_EQ(v.plottedrows, (std::vector<std::int32_t>{1, 4}));
}

TEST_F(scatterviewer, BoundsFromMarginsAndUniformAxes) {
  TScatterPlotViewerDlg v;
  tsmat c;
  coordinates(c, {{1, -2}, {3, 5}, {2, 0}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  const chart::tchart& ch = chartof(v);
  // 15 % of the values, not of the range.
  EXPECT_DOUBLE_EQ(ch.bottomaxis.minimum, 0.85);
  EXPECT_DOUBLE_EQ(ch.bottomaxis.maximum, 3 * 1.15);
  EXPECT_DOUBLE_EQ(ch.leftaxis.minimum, -2 * 1.15);
  EXPECT_DOUBLE_EQ(ch.leftaxis.maximum, 5 * 1.15);
  v.pUniformAxes->setchecked(true);
  EXPECT_DOUBLE_EQ(ch.bottomaxis.minimum, -2 * 1.15);
  EXPECT_DOUBLE_EQ(ch.bottomaxis.maximum, 5 * 1.15);
  EXPECT_EQ(ch.leftaxis.minimum, ch.bottomaxis.minimum);
  EXPECT_EQ(ch.leftaxis.maximum, ch.bottomaxis.maximum);
  v.pMargins->setvalue(0);
  EXPECT_DOUBLE_EQ(ch.leftaxis.minimum, -2);
  EXPECT_DOUBLE_EQ(ch.leftaxis.maximum, 5);

  // Every coordinate negative: the maxima stay at about 0.
  tsmat neg;
  coordinates(neg, {{-1, -2}, {-3, -4}});
  v.pUniformAxes->setchecked(false);
  v.pMargins->setvalue(15);
  ASSERT_TRUE(v.setcoord(neg, true, 1));
  EXPECT_NEAR(ch.bottomaxis.maximum, 0, 1e-40);
  EXPECT_DOUBLE_EQ(ch.bottomaxis.minimum, -3 * 1.15);
  EXPECT_NEAR(ch.leftaxis.maximum, 0, 1e-40);

  // Centred axes plot the deviations from the column means.
  coordinates(c, {{1, 10}, {3, 20}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  v.pCenter->setchecked(true);
  EXPECT_EQ(ch.series.x, (std::vector<double>{-1, 1}));
  EXPECT_EQ(ch.series.y, (std::vector<double>{-5, 5}));
}

TEST_F(scatterviewer, FlipsAndDragsAreUndone) {
  TScatterPlotViewerDlg v;
  tsmat c;
  coordinates(c, {{1, 2}, {3, 8}, {2, 5}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  const chart::tchart& ch = chartof(v);
  v.press("FlipVerticalBtn");
  EXPECT_EQ(ch.series.y, (std::vector<double>{8, 2, 5}));  // min + max - y
  v.press("FlipHorizontalBtn");
  EXPECT_EQ(ch.series.x, (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(v.coord.getvalue(1, 2, 2), 8);  // the coordinates stay
  v.press("ResetBtn");
  EXPECT_EQ(ch.series.y, (std::vector<double>{2, 8, 5}));
  EXPECT_EQ(ch.series.x, (std::vector<double>{1, 3, 2}));

  // The first point can be dragged too; it follows while the button is held.
  const std::int32_t w = v.Chart1->chartwidth(), h = v.Chart1->chartheight();
  v.Chart1->mousedown(forms::mbleft, ch.xpixel(1, w, h), ch.ypixel(2, w, h));
  v.Chart1->mousemove(ch.xpixel(2.5, w, h), ch.ypixel(6, w, h), true);
  EXPECT_NEAR(ch.series.x[0], 2.5, 0.05);
  EXPECT_NEAR(ch.series.y[0], 6, 0.05);
  v.Chart1->mouseup(forms::mbleft, 0, 0);
  v.Chart1->mousemove(ch.xpixel(1, w, h), ch.ypixel(1, w, h), true);  // released: no longer dragged
  EXPECT_NEAR(ch.series.x[0], 2.5, 0.05);
  // A press on empty space drags nothing.
  v.Chart1->mousedown(forms::mbleft, 2, 2);
  v.Chart1->mousemove(ch.xpixel(1, w, h), ch.ypixel(1, w, h), true);
  EXPECT_NEAR(ch.series.x[0], 2.5, 0.05);
  EXPECT_EQ(ch.series.x[1], 3);
  // Any change of selection plots the coordinates again.
  v.set("pYcombobox", "c2");
  EXPECT_EQ(ch.series.x, (std::vector<double>{1, 3, 2}));
  EXPECT_EQ(ch.series.y, (std::vector<double>{2, 8, 5}));
}

TEST_F(scatterviewer, DisplayOptions) {
  TScatterPlotViewerDlg v;
  tsmat c;
  coordinates(c, {{1, 2}, {3, 8}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  const chart::tchart& ch = chartof(v);
  v.pScalesVisible->setchecked(false);
  EXPECT_FALSE(ch.leftaxis.visible);
  EXPECT_FALSE(ch.bottomaxis.visible);
  v.pPointLabels->setchecked(false);
  EXPECT_FALSE(ch.marksvisible);
  v.CheckBox1->setchecked(false);
  EXPECT_FALSE(ch.series.pointsvisible);
  v.pLabelPosition->setvalue(9);
  EXPECT_EQ(ch.labeldistance, 9);
  v.pLabelSize->setvalue(12);
  EXPECT_EQ(ch.labelsize, 12);
  v.press("NewBtn");
  EXPECT_EQ(ch.series.count(), 0);
  EXPECT_TRUE(ch.labels.empty());
  EXPECT_EQ(v.coord.nr, 2);  // New clears the plot, not the coordinates
}

std::string viewerbytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(scatterviewer, OpenAndSaveAs) {
  TScatterPlotViewerDlg v;
  writeliteraldataset(file("pts"), {{{1, 2}, {3, 4}, {5, 6}}, {{0, 1}, {1, 0}, {2, 2}}}, {"x", "y", "z"}, {},
                      {"one", "two"});
  forms::queueanswers("file \"" + file("pts") + "\"\n");
  v.OpenClick();
  EXPECT_EQ(v.caption(), "Scatter Plot - pts");  // as the browse shows it: the current folder left off
  EXPECT_EQ(v.pMatrixComboBox->items(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(v.labels, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(chartof(v).series.y, (std::vector<double>{2, 4, 6}));
  v.set("pMatrixComboBox", "two");
  EXPECT_EQ(chartof(v).series.y, (std::vector<double>{1, 0, 2}));

  // A name without a header file: nothing loaded, the plot left empty.
  forms::queueanswers("file \"" + file("nothing") + "\"\n");
  v.OpenClick();
  EXPECT_EQ(chartof(v).series.count(), 0);
  EXPECT_EQ(v.caption(), "Scatter Plot - pts");  // as the browse shows it: the current folder left off

  v.pDrawButtonClick();
  forms::queueanswers("file \"" + file("plot.emf") + "\"\n");
  v.SaveAsClick();
  const std::string emf = viewerbytes(file("plot.emf"));
  ASSERT_GT(emf.size(), 44u);
  EXPECT_EQ(emf.substr(40, 4), " EMF");
  forms::queueanswers("file \"" + file("plot.png") + "\"\n");
  v.SaveAsClick();
  EXPECT_EQ(viewerbytes(file("plot.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(sys::scriptedhandler().shown.empty());
  forms::queueanswers("file \"" + file("no/such/folder.emf") + "\"\n");
  v.SaveAsClick();
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, "Unable to save.");
}

TEST_F(scatterviewer, PrintsInLandscape) {
  TScatterPlotViewerDlg v;
  tsmat c;
  coordinates(c, {{1, 2}, {3, 8}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  forms::printer().setoutputfile(file("plot.pdf"));
  v.press("PrintBtn");
  EXPECT_NE(forms::transcripttext().find("print \"Scatter Plot\": 1 page\n"), std::string::npos)
      << "[" << forms::transcripttext() << "]";
  EXPECT_EQ(forms::printer().orientation, forms::polandscape);
  EXPECT_TRUE(sys::fileexists(file("plot.pdf")));
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// Run by screenshot.sh on a virtual X screen (VT_SCATTERSHOT set): the
// viewer as a person sees it after a scaling run, until its window closes.
TEST(scatterscreenshot, LabelledTwelvePoints) {
  ASSERT_TRUE(std::getenv("VT_SCATTERSHOT")) << "run by screenshot.sh";
  sys::setscriptedmode(false);
  forms::application::ensure();
  TScatterPlotViewerDlg& v = scatterplotviewer();
  tsmat c;
  fillmatrix(
      c, {{0, 0}, {3, 1}, {1, 4}, {5, 5}, {-2, 3}, {4, -2}, {-1, -3}, {6, 2}, {2, 7}, {-4, 0}, {0.5, 2}, {3.5, 3.5}});
  ASSERT_TRUE(c.alloclabels(2));
  const char* names[12] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Flo", "Gus", "Hal", "Ida", "Jo", "Kit", "Lou"};
  for (std::int32_t i = 1; i <= 12; ++i) c.rdvn.setvalue(i, names[i - 1]);
  ASSERT_TRUE(v.setcoord(c, true, 1));
  showmdsplot();
  v.pScalesVisible->setchecked(true);
  forms::application::run();
}

}  // namespace
}  // namespace vt::test
