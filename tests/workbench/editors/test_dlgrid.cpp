#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/cellgrid.h"
#include "workbench/editors/udatareader.h"
#include "workbench/editors/udlgrid.h"

namespace vt::test {
namespace {

using dlrows = std::vector<std::vector<std::string>>;
constexpr double dlmiss = static_cast<double>(1E38f);  // as the single cells hold it

struct dlbuilt {
  dlgridresult r;
  bool ok = false;
  double at(int k, int i, int j) const { return r.m.getvalue(k, i, j); }
  double cell(const std::string& a, const std::string& b, int k = 1) const {
    const int i = r.labels.rows.find(a), j = r.labels.cols.find(b);
    EXPECT_TRUE(i && j) << a << "," << b;
    return i && j ? at(k, i, j) : -1;
  }
};

dlgridoptions dlformat(int format) {
  dlgridoptions o;
  o.format = format;
  o.recodetozero = true;  // the default after choosing any format but the full matrix
  return o;
}

void dlbuild(dlbuilt& b, const dlrows& rows, const dlgridoptions& o) {
  dltexttable t = dltexttable::fromrows(rows);
  std::string why;
  b.ok = builddlgrid(t, o, b.r, why);
  ASSERT_TRUE(b.ok) << why;
}

// Every cell of the level against an expected matrix in label order.
void dlexpect(const dlbuilt& b, const std::vector<std::vector<double>>& want, int k = 1) {
  ASSERT_EQ(b.r.m.nr, static_cast<int>(want.size()));
  for (int i = 1; i <= b.r.m.nr; ++i) {
    ASSERT_EQ(b.r.m.nc, static_cast<int>(want[i - 1].size()));
    for (int j = 1; j <= b.r.m.nc; ++j)
      EXPECT_FLOAT_EQ(b.at(k, i, j), static_cast<float>(want[i - 1][j - 1]))
          << "level " << k << " cell " << i << "," << j;
  }
}

TEST(DlGrid, FullMatrixHeadingsAndValues) {
  // Col headings on, row headings off: the three data rows are numbered.
  dlgridoptions o = dlformat(dlg_fullmatrix);
  o.recodetozero = false;
  o.colheadings = true;
  dlbuilt b;
  dlbuild(b, {{"x", "y"}, {"1", "2"}, {"3", "4"}, {"5", "6"}}, o);
  EXPECT_EQ(b.r.labels.rows.items(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(b.r.labels.cols.items(), (std::vector<std::string>{"x", "y"}));
  dlexpect(b, {{1, 2}, {3, 4}, {5, 6}});

  // Both headings, a blank cell missing, a word 0, missing words and ".5".
  o.rowheadings = true;
  o.matrixlabel = "Sheet1";
  o.title = "friends";
  dlbuilt c;
  dlbuild(c, {{"", "a", "b", "c"}, {"a", "", "word", "NA"}, {"b", ".5", "?", "1e1"}, {"c", " 7 ", ".", "missing"}}, o);
  dlexpect(c, {{dlmiss, 0, dlmiss}, {0.5, dlmiss, 10}, {7, dlmiss, dlmiss}});
  EXPECT_EQ(c.r.m.mdvn.lget(1), "Sheet1");
  EXPECT_EQ(c.r.m.title, "friends");
  EXPECT_EQ(c.r.levelcount(), 0);
}

TEST(DlGrid, NodeListsCountOrIgnoreDuplicates) {
  dlbuilt b;
  dlbuild(b, {{"a", "b", "c"}, {"b", "a"}}, dlformat(dlg_nodelist1));
  dlexpect(b, {{0, 1, 1}, {1, 0, 0}, {0, 0, 0}});

  dlgridoptions o = dlformat(dlg_nodelist1);
  dlbuilt sum, ignore;
  dlbuild(sum, {{"a", "b"}, {"a", "b"}}, o);
  EXPECT_EQ(sum.cell("a", "b"), 2);
  o.ignoreduplicates = true;
  dlbuild(ignore, {{"a", "b"}, {"a", "b"}}, o);
  EXPECT_EQ(ignore.cell("a", "b"), 1);

  // Two-mode: egos are rows, the listed nodes columns; a blank ends a row's list.
  dlbuilt two;
  dlbuild(two, {{"ann", "acme", "", "globex"}, {"bob", "globex", "acme"}}, dlformat(dlg_nodelist2));
  EXPECT_EQ(two.r.labels.rows.items(), (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(two.r.labels.cols.items(), (std::vector<std::string>{"acme", "globex"}));
  dlexpect(two, {{1, 0}, {1, 1}});

  // Without recoding, absent ties stay missing; symmetry fills the mirror.
  o = dlformat(dlg_nodelist1);
  o.recodetozero = false;
  o.symmetrize = true;
  dlbuilt sym;
  dlbuild(sym, {{"a", "b"}}, o);
  dlexpect(sym, {{dlmiss, 1}, {1, dlmiss}});
}

TEST(DlGrid, EdgeListsWeightsAndRecoding) {
  dlbuilt b;
  dlbuild(b, {{"a", "b", "3"}, {"a", "b", "2"}, {"b", "c", ""}}, dlformat(dlg_edgelist1));
  dlexpect(b, {{0, 5, 0}, {0, 0, 1}, {0, 0, 0}});
  dlgridoptions ignore = dlformat(dlg_edgelist1);
  ignore.ignoreduplicates = true;
  dlbuilt i;
  dlbuild(i, {{"a", "b", "3"}, {"a", "b", "2"}, {"b", "c", ""}}, ignore);
  EXPECT_EQ(i.cell("a", "b"), 5) << "weights add under either rule";
  EXPECT_EQ(i.cell("b", "c"), 1);

  // A weight that is no number makes the pair missing, until a number replaces it.
  dlgridoptions keep = dlformat(dlg_edgelist1);
  keep.recodetozero = false;
  dlbuilt w;
  dlbuild(w, {{"a", "b", "x"}, {"b", "a", "x"}, {"b", "a", "4"}}, keep);
  EXPECT_EQ(w.cell("a", "b"), dlmiss);
  EXPECT_EQ(w.cell("b", "a"), 4);
  dlbuilt z;
  dlbuild(z, {{"a", "b", "x"}}, dlformat(dlg_edgelist1));
  EXPECT_EQ(z.cell("a", "b"), 0) << "missing recoded";

  // Two columns only: every row counts; two-mode keeps the node sets apart.
  dlbuilt two;
  dlbuild(two, {{"ann", "acme"}, {"ann", "acme"}, {"bob", "ann"}}, dlformat(dlg_edgelist2));
  EXPECT_EQ(two.r.labels.rows.items(), (std::vector<std::string>{"ann", "bob"}));
  EXPECT_EQ(two.r.labels.cols.items(), (std::vector<std::string>{"acme", "ann"}));
  dlexpect(two, {{2, 0}, {0, 1}});

  // Symmetry takes the larger of the mirrored cells.
  dlgridoptions s = dlformat(dlg_edgelist1);
  s.symmetrize = true;
  dlbuilt sy;
  dlbuild(sy, {{"a", "b", "2"}, {"b", "a", "5"}, {"b", "c", "1"}}, s);
  dlexpect(sy, {{0, 5, 0}, {5, 0, 1}, {0, 1, 0}});
}

TEST(DlGrid, ThreeWayListsAndEdgeArrays) {
  dlbuilt b;
  dlbuild(b, {{"a", "b", "friend"}, {"b", "a", "advice", "2.5"}, {"a", "b", "friend", "NA"}},
          dlformat(dlg_edgelist3way));
  EXPECT_EQ(b.r.labels.levels.items(), (std::vector<std::string>{"friend", "advice"}));
  EXPECT_EQ(b.r.levelcount(), 2);
  dlexpect(b, {{0, 0}, {0, 0}}, 1);  // NA made the tie missing, then recoded
  dlexpect(b, {{0, 0}, {2.5, 0}}, 2);

  dlgridoptions o = dlformat(dlg_edgearray1);
  o.colheadings = true;
  dlbuilt a;
  dlbuild(a, {{"from", "to", "friend", "advice"}, {"a", "b", "1", ""}, {"b", "c", "2", "3"}, {"a", "b", "1", "4"}}, o);
  ASSERT_EQ(a.r.m.nm, 2);
  EXPECT_EQ(a.r.m.mdvn.lget(1), "friend");
  EXPECT_EQ(a.r.m.mdvn.lget(2), "advice");
  dlexpect(a, {{0, 2, 0}, {0, 0, 2}, {0, 0, 0}}, 1);
  dlexpect(a, {{0, 4, 0}, {0, 0, 3}, {0, 0, 0}}, 2);  // the blank made (a,b) missing, then 4 replaced it

  // Three-way results are saved as built whatever "Force symmetry" says.
  o.symmetrize = true;
  dlbuilt s;
  dlbuild(s, {{"from", "to", "k"}, {"a", "b", "1"}}, o);
  dlexpect(s, {{0, 1}, {0, 0}}, 1);
}

TEST(DlGrid, PilesPlainAndValued) {
  dlbuilt p;
  dlbuild(p, {{"a", "b", "c"}, {"a", "b"}}, dlformat(dlg_piles));
  dlexpect(p, {{0, 2, 1}, {2, 0, 1}, {1, 1, 0}});
  dlgridoptions keep = dlformat(dlg_piles);
  keep.recodetozero = false;
  dlbuilt m;
  dlbuild(m, {{"a", "b"}}, keep);
  EXPECT_EQ(m.cell("a", "a"), dlmiss) << "the diagonal is untouched";

  dlbuilt v;
  dlbuild(v, {{"a", "b", "2.5"}, {"b", "c", "1", ""}}, dlformat(dlg_valuedpiles));
  EXPECT_EQ(v.r.labels.rows.items(), (std::vector<std::string>{"a", "b", "c"})) << "value cells are no labels";
  dlexpect(v, {{0, 2.5, 0}, {2.5, 0, 1}, {0, 1, 0}});

  // Piles end at the last row with a first cell; rows below it are not read.
  dlbuilt last;
  dlbuild(last, {{"a", "b"}, {"", "c", "d"}}, dlformat(dlg_piles));
  EXPECT_EQ(last.r.labels.rows.items(), (std::vector<std::string>{"a", "b"}));
}

TEST(DlGrid, LabelsSortAndTrim) {
  dlgridoptions o = dlformat(dlg_edgelist1);
  o.sortalphabetically = true;
  dlbuilt b;
  dlbuild(b, {{"10", "9"}, {"b", "B"}, {"9", "a"}}, o);
  EXPECT_EQ(b.r.labels.rows.items(), (std::vector<std::string>{"9", "10", "B", "a", "b"}));
  EXPECT_EQ(b.cell("10", "9"), 1);
  EXPECT_EQ(b.cell("9", "a"), 1);

  // Cells are trimmed by the collection, so " a" and "a" are one node.
  dltexttable t = dltexttable::fromrows({{" a ", "b\t"}, {"a", "b"}});
  dlgridlabels l;
  dlgetlabels(t, dlformat(dlg_edgelist1), -1, l);
  EXPECT_EQ(l.rows.items(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.at(0, 0), "a");

  // The mixed number-and-text order is not transitive; the sort still ends.
  o.format = dlg_nodelist1;
  dlbuilt mixed;
  dlbuild(mixed, {{"10", "9", "5x", "1", "x", "20", "3y"}}, o);
  EXPECT_EQ(mixed.r.labels.rows.count(), 7);
}

TEST(DlGrid, NoFormatAndTooLarge) {
  dltexttable t = dltexttable::fromrows({{"a", "b"}});
  dlgridresult r;
  std::string why;
  EXPECT_FALSE(builddlgrid(t, dlgridoptions{}, r, why));
  EXPECT_EQ(why, "You haven't selected the type of data.");
  // 70,000 distinct nodes would need 4.9E9 cells: refused before allocating.
  dlrows rows;
  for (int i = 0; i < 35000; ++i) rows.push_back({"s" + std::to_string(i), "t" + std::to_string(i)});
  dltexttable big = dltexttable::fromrows(rows);
  EXPECT_FALSE(builddlgrid(big, dlformat(dlg_edgelist1), r, why));
  EXPECT_NE(why.find("70000 rows"), std::string::npos) << why;
}

TEST(DlGrid, LenientAndStrictNumbers) {
  struct row {
    const char* text;
    double lenient;
    bool strict;
  } rows[] = {{"2.5", 2.5, true},    {" -3 ", -3, true},    {".5", 0.5, true},    {"", dlmiss, false},
              {"NA", dlmiss, false}, {"?x", dlmiss, false}, {".", dlmiss, false}, {"abc", 0, false},
              {"1,5", 0, false},     {"+4", 4, true},       {"inf", 0, false},    {"1e2x", 0, false}};
  for (const row& r : rows) {
    EXPECT_EQ(dllenientvalue(r.text), r.lenient) << r.text;
    double x = 0;
    EXPECT_EQ(dlstrictvalue(r.text, x), r.strict) << r.text;
  }
}

TEST(DlGrid, TextRowsDecodeAndLimit) {
  using rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(textgridrows("a, b,,d\r\n  \r\nx y\rz"), (rows{{"a", "b", "", "d"}, {"x", "y"}, {"z"}}));
  // UTF-16 little- and big-endian with their marks; a stray byte reads as Windows-1252.
  EXPECT_EQ(textgridrows(std::string("\xFF\xFE"
                                     "a\0,\0\xE9\0",
                                     8)),
            (rows{{"a", "\xC3\xA9"}}));
  EXPECT_EQ(textgridrows(std::string("\xFE\xFF\0a\0,\0b", 8)), (rows{{"a", "b"}}));
  EXPECT_EQ(textgridrows("caf\xE9"), (rows{{"caf\xC3\xA9"}}));
  // One wide line over many short ones would make a grid past the limit.
  std::string wide(5000, ',');
  std::string text = wide + "\n";
  for (int i = 0; i < 4000; ++i) text += "x\n";
  EXPECT_THROW(textgridrows(text), grid::egridread);
}

}  // namespace
}  // namespace vt::test
