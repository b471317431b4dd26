// Data > Affiliations and Data > Attribute to matrix: overlaps of rows or
// columns and node-by-node matrices from one attribute, checked against
// values worked by hand, end to end through the test driver.
#include <gtest/gtest.h>

#include <vector>

#include "core/matrices/utsmat.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xaffiliations.h"
#include "workbench/analysis/datamanagement/xattribute.h"

namespace vt::test {
namespace {

using agrid = std::vector<std::vector<double>>;
const double amiss = static_cast<double>(static_cast<float>(1e38));

void affmatrix(const agrid& g, tsmat& m) {
  m.allocsize(static_cast<std::int32_t>(g.size()), static_cast<std::int32_t>(g[0].size()));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      m.fput(i, j, g[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

agrid affgrid(const tsmat& m) {
  agrid g(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      g[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = static_cast<double>(m.fget(i, j));
  return g;
}

TEST(affiliations, OverlapsAndNormalizations) {
  struct tcase {
    const char* what;
    agrid x;
    std::int32_t mode, method, norm;
    agrid want;
  };
  const agrid inc = {{1, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, 1, 1}};
  const std::vector<tcase> cases = {
      {"rows: shared events, own counts on the diagonal", inc, 0, 0, 1, {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}},
      {"columns: shared members", inc, 1, 0, 1, {{2, 1, 1, 0}, {1, 1, 0, 0}, {1, 0, 2, 1}, {0, 0, 1, 1}}},
      {"minimums of valued ties", {{2, 3, 0}, {1, 5, 4}}, 0, 1, 1, {{5, 4}, {4, 10}}},
      {"minimum size: overlap 2 of counts 2 and 4", {{1, 1, 0, 0}, {1, 1, 1, 1}}, 0, 0, 3, {{1, 1}, {1, 1}}},
      // a = b = c = d = 1: ad = bc.
      {"Bonacich with a = d and b = c", {{1, 1, 0, 0}, {1, 0, 1, 0}}, 0, 0, 2, {{1, 0.5}, {0.5, 1}}},
      // a = 2, b = c = 0, d = 3: (6 - 0) / (6 - 0); a = 0, b = c = 2, d = 1: 0 / -4.
      {"Bonacich at the extremes",
       {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 0, 1, 1, 0}},
       0,
       0,
       2,
       {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}},
  };
  for (const tcase& c : cases) {
    tsmat x, p;
    affmatrix(c.x, x);
    affiliate(x, p, c.mode, c.method, c.norm);
    const agrid got = affgrid(p);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      for (std::size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(got[i][j], c.want[i][j], 1e-6) << c.what << i << j;
  }
}

TEST(attribute, MethodsOverOneAttribute) {
  struct tcase {
    const char* what;
    std::vector<double> v;
    std::int32_t method;
    agrid want;
  };
  const std::vector<tcase> cases = {
      {"exact matches of a gender code", {1, 2, 1}, 1, {{1, 0, 1}, {0, 1, 0}, {1, 0, 1}}},
      {"difference: antisymmetric, zero diagonal", {1, 4, 6}, 2, {{0, -3, -5}, {3, 0, -2}, {5, 2, 0}}},
      {"absolute difference", {1, 4, 6}, 3, {{0, 3, 5}, {3, 0, 2}, {5, 2, 0}}},
      {"squared difference", {1, 4, 6}, 4, {{0, 9, 25}, {9, 0, 4}, {25, 4, 0}}},
      {"product", {1, 4, 6}, 5, {{1, 4, 6}, {4, 16, 24}, {6, 24, 36}}},
      {"sum", {1, 4, 6}, 6, {{2, 5, 7}, {5, 8, 10}, {7, 10, 12}}},
      {"status2: equal values only", {2, 2, 3}, 8, {{4, 4, amiss}, {4, 4, amiss}, {amiss, amiss, 9}}},
      {"a missing value: its row and column", {1, 1e38, 2}, 6, {{2, amiss, 3}, {amiss, amiss, amiss}, {3, amiss, 4}}},
  };
  for (const tcase& c : cases) {
    tsmat m;
    attributematrix(c.v, c.method, m);
    EXPECT_EQ(affgrid(m), c.want) << c.what;
  }
}

using affiliationsvtrun = dmvtrun;

TEST_F(affiliationsvtrun, AffiliationsEndToEnd) {
  writedataset("inc", {{{1, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, 1, 1}}}, {"ann", "bob", "cy"}, {"e1", "e2", "e3", "e4"});
  writedataset("holes", {{{1, 1e38, 0}, {1, 1, 1}}});
  writedataset("wide", {agrid(2, std::vector<double>(300, 1))});
  result r = runanswers(R"(form TOldAffiliationsDlg
set InputFn = inc
set Mode = Row
press OK

form TOldAffiliationsDlg
set InputFn = inc
set Mode = Column
press OK

form TOldAffiliationsDlg
set InputFn = holes
set Mode = Row
set OutputFn = holesout
press OK
message Cancel

form TOldAffiliationsDlg
set InputFn = holes
set OutputFn = holesok
press OK
message OK

form TOldAffiliationsDlg
set InputFn = wide
set Mode = Column
press OK

form TOldAffiliationsDlg
press Cancel
)",
                        {"Affiliations2Click", "Affiliations2Click", "Affiliations2Click", "Affiliations2Click",
                         "Affiliations2Click", "Affiliations2Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues rows = readdataset("inc-RowAff");
  ASSERT_EQ(rows.nr, 3);
  EXPECT_EQ(rows.cells[0], (agrid{{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}));
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"ann", "bob", "cy"}));
  EXPECT_EQ(rows.cols, rows.rows);
  dsvalues cols = readdataset("inc-ColAff");
  ASSERT_EQ(cols.nr, 4);
  EXPECT_EQ(cols.rows, (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
  EXPECT_EQ(cols.at(1, 3, 4), 1);
  EXPECT_TRUE(has(logtext(r.out, 1), "1-mode matrix saved as dataset")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message File contains 1 missing values, which have been recoded to zero.")) << r.out;
  // Cancel on the warning saves nothing; OK goes on with the cell as 0.
  EXPECT_FALSE(exists("holesout"));
  EXPECT_EQ(readdataset("holesok").cells[0], (agrid{{1, 1}, {1, 3}}));
  EXPECT_TRUE(has(r.out, "To view resulting matrix, run DISPLAY on the ")) << r.out;
  EXPECT_EQ(readdataset("wide-ColAff").nr, 300);
}

TEST_F(affiliationsvtrun, AttributeEndToEnd) {
  writedataset("people", {{{1, 30}, {2, 40}, {1, 1e38}, {2, 20}}}, {"a", "b", "c", "d"}, {"gender", "age"});
  result r = runanswers(R"(form TAttributeDlg
set InputFn = people
set WhichRowCol = gender
press OK

form TAttributeDlg
set InputFn = people
set WhichRowCol = age
set Method = Difference
set OutputFn = agediff
press OK

form TAttributeDlg
set InputFn = nosuch
set OutputFn = never
press OK
message OK

form TAttributeDlg
press Cancel
)",
                        {"Attribute2Click", "Attribute2Click", "Attribute2Click", "Attribute2Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues same = readdataset("people-mat");
  EXPECT_EQ(same.cells[0], (agrid{{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}}));
  EXPECT_EQ(same.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(has(logtext(r.out, 1), "Column 1 (\"gender\")")) << r.out;
  dsvalues diff = readdataset("agediff");
  EXPECT_EQ(diff.at(1, 1, 2), -10);
  EXPECT_EQ(diff.at(1, 2, 1), 10);
  EXPECT_EQ(diff.at(1, 4, 4), 0);
  EXPECT_EQ(diff.at(1, 3, 1), amiss);
  EXPECT_EQ(diff.at(1, 1, 3), amiss);
  EXPECT_FALSE(exists("never"));
}

}  // namespace
}  // namespace vt::test
