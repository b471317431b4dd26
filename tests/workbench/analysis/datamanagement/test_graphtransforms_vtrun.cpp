// Transform > Graph Theoretic > Linegraph, Multigraph and Incidence: the
// conversions on hand-worked graphs, then end to end through the driver.
#include <gtest/gtest.h>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xgraphtransforms.h"

namespace vt::test {
namespace {

using rows = std::vector<std::vector<double>>;

void gtfill(tsmat& m, const rows& v) {
  ASSERT_TRUE(m.allocsize(static_cast<std::int32_t>(v.size()), static_cast<std::int32_t>(v[0].size())));
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = 0; j < v[i].size(); ++j)
      m.fput(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), v[i][j]);
}

rows gtcells(const tmat& m) {
  rows r(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      r[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = static_cast<double>(m.fget(i, j));
  return r;
}

std::vector<std::string> gtcollabels(const tmat& m) {
  std::vector<std::string> l;
  for (std::int32_t j = 1; j <= m.nc; ++j) l.push_back(m.getcollabel(j));
  return l;
}

TEST(linegraph, EdgesArcsSelfLoopsAndRounding) {
  // The path 1-2-3: edges 2-1 and 3-2 meet at node 2.
  tsmat path, l;
  gtfill(path, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
  ASSERT_TRUE(linegraph(path, true, false, l));
  EXPECT_EQ(gtcollabels(l), (std::vector<std::string>{"2-1", "3-2"}));
  EXPECT_EQ(l.getrowlabel(2), "3-2");
  EXPECT_EQ(gtcells(l), (rows{{0, 1}, {1, 0}}));

  // The directed 3-cycle: arc 1-2 leads into 2-3, 2-3 into 3-1, 3-1 into 1-2.
  tsmat cycle;
  gtfill(cycle, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
  ASSERT_TRUE(linegraph(cycle, false, false, l));
  EXPECT_EQ(gtcollabels(l), (std::vector<std::string>{"1-2", "2-3", "3-1"}));
  EXPECT_EQ(gtcells(l), (rows{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}));

  // A directed self-loop leads into itself and into 1-2; off, it is no arc.
  tsmat loop;
  gtfill(loop, {{1, 1}, {0, 0}});
  ASSERT_TRUE(linegraph(loop, false, true, l));
  EXPECT_EQ(gtcollabels(l), (std::vector<std::string>{"1-1", "1-2"}));
  EXPECT_EQ(gtcells(l), (rows{{1, 1}, {0, 0}}));
  ASSERT_TRUE(linegraph(loop, false, false, l));
  EXPECT_EQ(l.nr, 1);

  // 0.4 rounds to no tie, 0.6 to one; nothing left gives no line graph.
  tsmat weak;
  gtfill(weak, {{0, 0.4, 0.6}, {0, 0, 0}, {0, 0, 0}});
  ASSERT_TRUE(linegraph(weak, false, false, l));
  EXPECT_EQ(gtcollabels(l), (std::vector<std::string>{"1-3"}));
  gtfill(weak, {{0, 0.4}, {0.4, 0}});
  EXPECT_FALSE(linegraph(weak, true, false, l));
}

TEST(multigraph, LevelsPerOperatorZerosAndMissing) {
  tsmat x;
  gtfill(x, {{0, 1, 2}, {3, 0, 1}, {2, 0, 0}});
  tsmat3 out;
  // EQ: one level per value, each marking its own cells.
  ASSERT_TRUE(multigraph(x, 3, false, false, out));
  ASSERT_EQ(out.nm, 3);
  EXPECT_EQ(out.getmatlabel(1), "1.000");
  EXPECT_EQ(out.getmatlabel(3), "3.000");
  out.currentmat = 1;
  EXPECT_EQ(gtcells(out), (rows{{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}));
  out.currentmat = 3;
  EXPECT_EQ(gtcells(out), (rows{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
  // GE: nested, level 1 every non-zero cell, the last only the largest.
  ASSERT_TRUE(multigraph(x, 2, false, false, out));
  out.currentmat = 1;
  EXPECT_EQ(gtcells(out), (rows{{0, 1, 1}, {1, 0, 1}, {1, 0, 0}}));
  out.currentmat = 2;
  EXPECT_EQ(gtcells(out), (rows{{0, 0, 1}, {1, 0, 0}, {1, 0, 0}}));
  // Zeros counted: 0 is the first level; the diagonal stays 0 without self-loops.
  ASSERT_TRUE(multigraph(x, 3, false, true, out));
  ASSERT_EQ(out.nm, 4);
  EXPECT_EQ(out.getmatlabel(1), "0.000");
  out.currentmat = 1;
  EXPECT_EQ(gtcells(out), (rows{{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}));
  // A missing cell is no value and stays missing on every level, also under GT.
  x.fput(3, 2, missingvalue);
  ASSERT_TRUE(multigraph(x, 1, false, false, out));
  ASSERT_EQ(out.nm, 3);
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_GE(out.getvalue(k, 3, 2), 1E37f) << k;
  EXPECT_EQ(out.getvalue(1, 1, 3), 1);  // 2 > 1
  EXPECT_EQ(out.getvalue(2, 1, 3), 0);  // 2 > 2 fails
  // Nothing countable: no levels.
  gtfill(x, {{5, 0}, {0, 5}});
  EXPECT_FALSE(multigraph(x, 3, false, false, out));
  EXPECT_EQ(multigraphoperator("ge - Greater than or equal"), 2);
  EXPECT_EQ(multigraphoperator("xx"), 0);
}

TEST(incidence, ColumnsPerTieSignedValuesAndLargeValues) {
  tsmat pair, out;
  gtfill(pair, {{0, 1}, {1, 0}});
  ASSERT_EQ(incidence(pair, true, false, 1, 1, out), incidenceresult::made);
  EXPECT_EQ(gtcollabels(out), (std::vector<std::string>{"1-2", "2-1"}));
  ASSERT_EQ(incidence(pair, false, false, 1, 1, out), incidenceresult::made);
  EXPECT_EQ(gtcollabels(out), (std::vector<std::string>{"2-1"}));
  EXPECT_EQ(gtcells(out), (rows{{1}, {1}}));

  // Signed: every column sums to 0 but the self-loop's, which holds -1 only.
  // 40000 does not fit 16 bits and is still a tie.
  tsmat g;
  gtfill(g, {{1, 40000, 0}, {0, 0, 1}, {0, 0, 0}});
  ASSERT_EQ(incidence(g, true, true, 1, -1, out), incidenceresult::made);
  EXPECT_EQ(gtcollabels(out), (std::vector<std::string>{"1-1", "1-2", "2-3"}));
  EXPECT_EQ(gtcells(out), (rows{{-1, 1, 0}, {0, -1, 1}, {0, 0, -1}}));

  tsmat none;
  gtfill(none, {{0, 0}, {0, 0}});
  EXPECT_EQ(incidence(none, true, true, 1, 1, out), incidenceresult::noties);
}

using graphtransformsvtrun = dmvtrun;

TEST_F(graphtransformsvtrun, DialogsRunsRefusalsAndCancel) {
  writedataset("path", {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
  writedataset("rect", {{{0, 1, 0}, {1, 0, 1}}});
  writedataset("empty", {{{0, 0}, {0, 0}}});
  writedataset("valued", {{{0, 2, 1}, {2, 0, 0}, {1, 0, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  result r = runanswers(R"(form TLineGraphDlg
set InputFn = rect
press OK
message OK
form TLineGraphDlg
set InputFn = empty
press OK
message OK
form TLineGraphDlg
set InputFn = path
press OK

form TMultiGraphDlg
set InputFn = valued
set Split = GE - Greater than or equal
press OK

form THyperDlg
set InputFn = path
set OutputFn = inc
set TargetVal = -1
press OK

form TLineGraphDlg
press Cancel
)",
                        {"Linegraph1Click", "Multigraph1Click", "Incidence1Click", "Linegraph1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: File empty has no ties")) << r.out;

  const dsvalues l = readdataset("LineGraph");
  ASSERT_EQ(l.nr, 2);
  EXPECT_EQ(l.cols, (std::vector<std::string>{"2-1", "3-2"}));
  EXPECT_EQ(l.at(1, 1, 2), 1);
  std::string lg;
  for (int n = 1; !logtext(r.out, n).empty(); ++n)
    if (has(logtext(r.out, n), "Linegraph saved as dataset")) lg = logtext(r.out, n);
  EXPECT_TRUE(has(lg, "NOTE: The LINEGRAPH procedure will process only the first matrix in a file.")) << lg;

  // Values {1, 2} under GE: level 1 every tie, level 2 the 2s; labels kept.
  const dsvalues m = readdataset("Multigraph");
  ASSERT_EQ(m.nm, 2);
  EXPECT_EQ(m.mats, (std::vector<std::string>{"1.000", "2.000"}));
  EXPECT_EQ(m.dt, bytedt);
  EXPECT_EQ(m.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(m.at(1, 1, 3), 1);
  EXPECT_EQ(m.at(2, 1, 3), 0);
  EXPECT_EQ(m.at(2, 2, 1), 1);

  // Undirected path, source 1 and target -1: columns 2-1 and 3-2.
  const dsvalues inc = readdataset("inc");
  ASSERT_EQ(inc.nc, 2);
  EXPECT_EQ(inc.cols, (std::vector<std::string>{"2-1", "3-2"}));
  EXPECT_EQ(inc.cells[0], (rows{{-1, 0}, {1, -1}, {0, 1}}));
}

}  // namespace
}  // namespace vt::test
