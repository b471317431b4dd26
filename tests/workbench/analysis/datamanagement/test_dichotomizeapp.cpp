// Transform > Dichotomize interactive under the offscreen platform: the
// table of cutoffs checked against counts and correlations worked by hand,
// the grid's clicks, and the save of the chosen dichotomization.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <cmath>

#include "core/matrices/utsmat.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/vt_dichotomizeapp.h"
#include "workbench/analysis/datamanagement/vt_dichotomizeappform.h"

namespace vt::test {
namespace {

class dichotomizeapp : public scriptedformtest {
 protected:
  dichotomizeapp() : scriptedformtest("dichotomizeapp") {}
  static void clickcell(TDichotomizationApp& w, int col, int row) {
    auto* view = static_cast<QTableView*>(w.ValuesGrid->widget());
    const QRect r = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
  }
  static std::vector<std::string> column(TDichotomizationApp& w, int col) {
    std::vector<std::string> v;
    for (int r = 1; r < w.ValuesGrid->rowcount(); ++r) v.push_back(w.ValuesGrid->cell(col, r));
    return v;
  }
};

TEST(dichotomizationscan, SeparationIsTheCorrelationOfTheCut) {
  tsmat x;
  x.allocsize(1, 4);
  for (int j = 1; j <= 4; ++j) x.fput(1, j, j);
  // y = 0 0 1 1 against 1 2 3 4: r = 0.5 / sqrt(1.25 x 0.25) = 0.894427.
  const dichotomizationtable ge = dichotomizationscan(x, false, dage);
  ASSERT_EQ(ge.rows.size(), 4u);
  EXPECT_EQ(ge.n, 4);  // rectangular: cell (1,1) counts
  EXPECT_NEAR(ge.rows[2].separation, 0.894427, 1e-6);
  EXPECT_EQ(ge.rows[2].ones, 2);
  EXPECT_FALSE(ge.rows[0].hasseparation);  // every cell passes
  const dichotomizationtable lt = dichotomizationscan(x, false, dalt);
  EXPECT_NEAR(lt.rows[2].separation, -0.894427, 1e-6);
  EXPECT_FALSE(lt.rows[0].hasseparation);  // none passes
  EXPECT_EQ(lt.rows[0].ones, 0);
  const dichotomizationtable eq = dichotomizationscan(x, false, daeq);
  EXPECT_EQ(eq.rows[1].ones, 1);
  // Z-scores over the population deviation sqrt(1.25).
  EXPECT_NEAR(ge.rows[0].zscore, -1.5 / std::sqrt(1.25), 1e-6);
}

TEST_F(dichotomizeapp, ZerosAndOnesStatisticsAndExtremes) {
  // Off the diagonal three ties (1 -> 2, 2 -> 1, 2 -> 3) and three zeros; the diagonal holds 7.
  writeliteraldataset(file("net"), {{{7, 1, 0}, {1, 7, 1}, {0, 0, 7}}});
  TDichotomizationApp w;
  forms::queueanswers("file net");
  w.LoadBtn->click();
  EXPECT_EQ(w.inputfn->text(), "net");
  EXPECT_EQ(w.outputfn->text(), "net-dich");
  EXPECT_EQ(column(w, 0), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(column(w, 2), (std::vector<std::string>{"3", "3"}));
  EXPECT_EQ(column(w, 1), (std::vector<std::string>{"-1.000", "1.000"}));
  // GE 1: the ones are the 1s, half of the six cells; y is x itself (r = 1). GE 0 passes all.
  EXPECT_EQ(column(w, 4), (std::vector<std::string>{"6", "3"}));
  EXPECT_EQ(column(w, 5), (std::vector<std::string>{"1.000", "0.500"}));
  EXPECT_EQ(column(w, 3), (std::vector<std::string>{"", "1.000"}));
  EXPECT_EQ(w.Memo1->lines(),
            (std::vector<std::string>{"Avg = 0.500", "SD  = 0.500", "Min = 0.000", "Max = 1.000", "N   = 6.000"}));
  // GT: at 1 none passes, so no separation either.
  w.CutoffOperator->setitemindex(0);
  EXPECT_EQ(column(w, 4), (std::vector<std::string>{"3", "0"}));
  EXPECT_EQ(column(w, 3), (std::vector<std::string>{"1.000", ""}));
  // Include diagonal: 7 is a third value.
  w.Diagonal->setitemindex(1);
  w.CutoffOperator->setitemindex(1);
  EXPECT_EQ(column(w, 0), (std::vector<std::string>{"0", "1", "7"}));
  EXPECT_EQ(w.Memo1->lines().back(), "N   = 9.000");
}

TEST_F(dichotomizeapp, RectangularMatricesCountEveryCell) {
  writeliteraldataset(file("rect"), {{{5, 0.5, 1}, {1, 1, 1}}});
  TDichotomizationApp w;
  w.Diagonal->setitemindex(0);
  ASSERT_TRUE(w.loaddataset("rect"));
  EXPECT_EQ(column(w, 0), (std::vector<std::string>{"0.5000", "1.0000", "5.0000"}));
  EXPECT_EQ(column(w, 2), (std::vector<std::string>{"1", "4", "1"}));
  EXPECT_EQ(w.Memo1->lines().back(), "N   = 6.000");
}

TEST_F(dichotomizeapp, GridClicksSortAndPickTheCutoff) {
  writeliteraldataset(file("v"), {{{0, 2, 2}, {2, 0, 3}, {3, 3, 3}}});  // off the diagonal: 2 2 2 3 3 3 ... and (3,3)
  TDichotomizationApp w;
  w.show();
  ASSERT_TRUE(w.loaddataset("v"));
  EXPECT_EQ(column(w, 0), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(column(w, 2), (std::vector<std::string>{"3", "3"}));
  clickcell(w, 0, 0);  // "Data Value" again: descending
  EXPECT_EQ(column(w, 0), (std::vector<std::string>{"3", "2"}));
  clickcell(w, 4, 0);  // "Num. of 1s": ascending, 3 ones at 3 before 6 at 2
  EXPECT_EQ(column(w, 4), (std::vector<std::string>{"3", "6"}));
  clickcell(w, 0, 2);
  EXPECT_EQ(w.CutoffValue->text(), "2");
  w.CutoffValue->settext("3");
  EXPECT_EQ(w.ValuesGrid->row(), 1);
}

TEST_F(dichotomizeapp, SaveAppliesTheCutoffOrOnlyTheDiagonal) {
  const double m = 1e38;
  writeliteraldataset(file("two"), {{{4, 1, m}, {2, 4, 3}, {0, 5, 4}}, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}});
  TDichotomizationApp w;
  ASSERT_TRUE(w.loaddataset("two"));
  // No number: the first matrix unchanged but for its diagonal.
  w.CutoffValue->settext("abc");
  ASSERT_TRUE(w.savedataset("plain"));
  dsvalues plain = readliteraldataset(file("plain"));
  ASSERT_EQ(plain.nm, 1);
  EXPECT_EQ(plain.cells[0], (std::vector<std::vector<double>>{{0, 1, static_cast<float>(m)}, {2, 0, 3}, {0, 5, 0}}));
  // GE 2, the missing cell kept; through the save dialog with its proposed name.
  w.CutoffValue->settext("2");
  forms::queueanswers("file two-dich");
  w.SaveBtn->click();
  dsvalues cut = readliteraldataset(file("two-dich"));
  ASSERT_EQ(cut.nm, 1);
  EXPECT_EQ(cut.cells[0], (std::vector<std::vector<double>>{{0, 0, static_cast<float>(m)}, {1, 0, 1}, {0, 1, 0}}));
  // Include diagonal, taken up at the next operator click: the diagonal is dichotomized too (4 >= 2).
  w.Diagonal->setitemindex(1);
  w.CutoffOperator->setitemindex(0);
  w.CutoffOperator->setitemindex(1);
  ASSERT_TRUE(w.savedataset("withdiag"));
  EXPECT_EQ(readliteraldataset(file("withdiag")).at(1, 2, 2), 1);
}

using dichotomizeappvtrun = dmvtrun;

TEST_F(dichotomizeappvtrun, TheMenuShowsTheWindowAndSaveWritesNoLog) {
  writedataset("net", graph(3, {{1, 2}, {2, 3}}));
  result r = runanswers(R"(form TDichotomizationApp
press Load
file net
set CutoffValue = 1
press Save
file out
press Done
)",
                        {"Dichotomizeinteractive1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(logtext(r.out, 1), "");
  dsvalues out = readdataset("out");
  ASSERT_EQ(out.nm, 1);
  EXPECT_EQ(out.cells[0], graph(3, {{1, 2}, {2, 3}})[0]);
}

}  // namespace
}  // namespace vt::test
