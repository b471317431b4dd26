// The scatter plot viewer under the offscreen platform: the boxes setcoord
// fills, the points and bounds a redraw plots, the display-only changes
// and what undoes them, Open and Save as.
#include <gtest/gtest.h>

#include "core/utsmat.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"

namespace vt::test {
namespace {

class scatterviewer : public scriptedformtest {
 protected:
  scatterviewer() : scriptedformtest("scatterviewer") {}
};

TEST_F(scatterviewer, SetcoordFillsTheBoxes) {
  TScatterPlotViewerDlg v;
  tsmat c;
  fillmatrix(c, {{1, 2, 3}, {4, 5, 6}});
  ASSERT_TRUE(v.setcoord(c, true, 1));
  EXPECT_EQ(v.pXcombobox->itemindex(), 0);
  EXPECT_EQ(v.pYcombobox->itemindex(), 1);
}

}  // namespace
}  // namespace vt::test
