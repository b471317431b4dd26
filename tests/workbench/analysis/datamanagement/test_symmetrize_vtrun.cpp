// End to end: Transform > Symmetrize through the test driver.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xsymmetrize.h"
#include "workbench/analysis/datamanagement/xsymmetrizeform.h"

namespace vt::test {
namespace {

using symmetrizevtrun = dmvtrun;

TEST(symmetrize, MethodTextsByNameThenPattern) {
  EXPECT_EQ(symmetrizemethod("upper >= lower"), 11);  // the name, though "upper >" is a prefix
  EXPECT_EQ(symmetrizemethod(">="), 10);              // patterns in table order
  EXPECT_EQ(symmetrizemethod("=>"), 11);
  EXPECT_EQ(symmetrizemethod("sub"), 4);  // "SU" of Sum comes first
  EXPECT_EQ(symmetrizemethod("diff"), 5);
  EXPECT_EQ(symmetrizemethod("bottom"), 8);
  EXPECT_EQ(symmetrizemethod("not equal"), 15);
  EXPECT_EQ(symmetrizemethod("xyz"), 0);
  EXPECT_EQ(symmetrizemissingrule("Choose the nonmissing value"), 1);
  EXPECT_EQ(symmetrizemissingrule("Both missing"), 2);
  EXPECT_EQ(symmetrizemissingrule("?"), 0);
}

const double miss = static_cast<double>(static_cast<float>(missingvalue));

TEST_F(symmetrizevtrun, FifteenMethodsAndTwoMissingRules) {
  // Upper u = x(1,2) = 3, lower l = x(2,1) = 2; the pair (1,3) has only its
  // lower cell 4; the pair (2,3) has neither.
  writedataset("v", {{{0, 3, missingvalue}, {2, 0, missingvalue}, {4, missingvalue, 0}}});
  const char* const names[15] = {"Maximum",       "Minimum",        "Average",
                                 "Sum",           "Difference",     "Product",
                                 "Division",      "Lower Half",     "Upper Half",
                                 "Upper > Lower", "Upper >= Lower", "Upper = Lower",
                                 "Upper < Lower", "Upper <= Lower", "Upper NOT EQUAL Lower"};
  const double want[15] = {3, 2, 2.5, 5, 1, 6, 1.5, 2, 3, 1, 1, 0, 0, 0, 1};
  std::string answers;
  std::vector<std::string> handlers;
  for (int k = 0; k < 15; ++k) {
    answers += "form TSymmetrizeDlg\nset InputFn = v\nset Output = s" + std::to_string(k + 1) + "\nset SymMethod = \"" +
               names[k] + "\"\nset MissMethStr = \"" + (k % 2 ? "Both missing" : "Choose the nonmissing value") +
               "\"\npress OK\n";
    handlers.push_back("Symmetrize1Click");
  }
  result r = runanswers(answers, handlers);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (int k = 0; k < 15; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_TRUE(has(logtext(r.out, k + 1), std::string("Method:                                 ") + names[k]));
    dsvalues d = readdataset("s" + std::to_string(k + 1));
    ASSERT_EQ(d.nm, 1);
    EXPECT_DOUBLE_EQ(d.at(1, 1, 2), want[k]);
    EXPECT_DOUBLE_EQ(d.at(1, 2, 1), want[k]);
    const double rule = k % 2 ? miss : 4;
    EXPECT_EQ(d.at(1, 1, 3), rule);
    EXPECT_EQ(d.at(1, 3, 1), rule);
    EXPECT_EQ(d.at(1, 2, 3), miss);
    EXPECT_EQ(d.at(1, 1, 1), 0);
  }
}

TEST_F(symmetrizevtrun, ReportsDivisionNonSquareAndRefusals) {
  writedataset("g", graph(3, {{1, 2}, {2, 1}, {2, 3}}));
  writedataset("div", {{{0, 5}, {0, 0}}});
  writedataset("none", {{{0, missingvalue}, {missingvalue, 0}}});
  writedataset("rect", {{{0, 1, 0}, {1, 0, 0}}});
  writedataset("ints", {{{0, 1}, {2, 0}}}, {}, {}, {}, smallintdt);
  result r = runanswers(R"(form TSymmetrizeDlg
set InputFn = g
set SymMethod = Maximum
press OK

form TSymmetrizeDlg
set InputFn = g
set Output = gmin
set SymMethod = Minimum
press OK

form TSymmetrizeDlg
set InputFn = div
set SymMethod = xyz
press OK
message OK
set SymMethod = Division
press OK

form TSymmetrizeDlg
set InputFn = none
set SymMethod = Maximum
press OK

form TSymmetrizeDlg
set InputFn = rect
press OK

form TSymmetrizeDlg
set InputFn = ints
set SymMethod = Average
press OK

form TSymmetrizeDlg
press Cancel
)",
                        {"Symmetrize1Click", "Symmetrize1Click", "Symmetrize1Click", "Symmetrize1Click",
                         "Symmetrize1Click", "Symmetrize1Click", "Symmetrize1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Maximum: the union; the input change proposed g-Sym.
  dsvalues mx = readdataset("g-Sym");
  ASSERT_EQ(mx.nm, 1);
  EXPECT_EQ(mx.cells[0], (std::vector<std::vector<double>>{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}));
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "Percentage of symmetric pairs was: 66.67%\n")) << first;
  EXPECT_TRUE(has(first, "Percentage of reciprocated ties: 50.00%\n  (#(x->y AND x<-y)/#(x->y OR x<-y)\n")) << first;
  EXPECT_TRUE(has(first, "Symmetrized matrix saved as dataset ")) << first;
  dsvalues mn = readdataset("gmin");
  EXPECT_EQ(mn.cells[0], (std::vector<std::vector<double>>{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}));

  EXPECT_TRUE(has(r.out, "=== message Symmetrizing method not recognised: xyz")) << r.out;
  dsvalues dv = readdataset("div-Sym");
  ASSERT_EQ(dv.nm, 1);
  // 1E37 from the division stays missing in single precision.
  EXPECT_EQ(dv.at(1, 1, 2), miss);
  EXPECT_EQ(dv.at(1, 2, 1), miss);

  const std::string none = logtext(r.out, 4);
  EXPECT_FALSE(has(none, "Percentage")) << none;
  EXPECT_TRUE(exists("none-Sym"));

  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix.")) << r.out;
  EXPECT_FALSE(exists("rect-Sym"));
  // Integer input, real output: the average 1.5 is kept.
  dsvalues in = readdataset("ints");
  ASSERT_EQ(static_cast<int>(in.dt), static_cast<int>(smallintdt));
  dsvalues avg = readdataset("ints-Sym");
  ASSERT_EQ(avg.nm, 1);
  EXPECT_EQ(static_cast<int>(avg.dt), static_cast<int>(singledt));
  EXPECT_EQ(avg.at(1, 1, 2), 1.5);
  EXPECT_TRUE(logtext(r.out, 6).empty());
}

}  // namespace
}  // namespace vt::test
