// The form's own behaviour, without the driver: output boxes and their check
// boxes, the list buttons and the seed drawn at each activation; and a run
// stopped through the progress monitor, which saves nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "kernels/qap/utsim.h"
#include "platform/system/progress.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/statistics/qap/vt_qapcorr.h"
#include "workbench/analysis/statistics/qap/vt_qapcorrform.h"

namespace vt::test {
namespace {

class qapcorrform : public scriptedformtest {
 protected:
  qapcorrform() : scriptedformtest("qapcorrform") {}
};

TEST_F(qapcorrform, OutputBoxesAndList) {
  Tqapcorrdlg f;
  EXPECT_TRUE(f.pResults->checked());
  EXPECT_EQ(f.pResultsFn->text(), "QAP Correlation Results");
  EXPECT_FALSE(f.pPermStats->enabled());
  EXPECT_FALSE(f.pPermStatsFn->visible());
  EXPECT_EQ(f.pType->itemindex(), 0);

  f.pResults->setchecked(false);
  f.pResultsFn->settext("");
  f.pResults->setchecked(true);  // an empty box gets the default name
  EXPECT_EQ(f.pResultsFn->text(), "QAP Correlation Results");
  f.pResults->setchecked(false);
  f.pResultsFn->settext("mine");  // a name checks the box
  EXPECT_TRUE(f.pResults->checked());
  f.pPermStats->setchecked(true);
  EXPECT_EQ(f.pPermStatsFn->text(), "QAP Permutation statistics");

  f.Memo1->setlines({"A", "B"});
  f.Button2->click();
  EXPECT_TRUE(f.Memo1->lines().empty() || f.Memo1->text().empty());

  f.FormActivate();
  const std::string first = f.pRandomSeed->text();
  f.FormActivate();
  EXPECT_NE(f.pRandomSeed->text(), first);
  for (const std::string& t : {first, f.pRandomSeed->text()}) {
    const int v = std::stoi(t);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 32767);
  }
}

TEST_F(qapcorrform, StoppedRunSavesNothing) {
  writeliteraldataset(base + "/A", {{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}});
  writeliteraldataset(base + "/B", {{{0, 2, 1}, {3, 0, 1}, {2, 1, 0}}});
  sys::testprogress stop(1);
  qapcorrsettings s;
  s.datasets = {base + "/A", base + "/B"};
  s.numperm = "1000";
  s.resultsfn = base + "/out";
  EXPECT_FALSE(runqapcorr(s));
  EXPECT_FALSE(std::filesystem::exists(base + "/out.##h"));
  EXPECT_GE(stop.starts, 1);
}

}  // namespace
}  // namespace vt::test
