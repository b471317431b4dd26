#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/editors/vt_listeditor.h"

namespace vt::test {
namespace {

constexpr double listmiss = 1E38;

void listmatrix(tsmatds& m, const std::vector<std::string>& labels, const std::vector<std::vector<double>>& rows) {
  ASSERT_TRUE(m.allocsize(static_cast<int>(rows.size()), static_cast<int>(rows[0].size())));
  ASSERT_TRUE(m.alloclabels(0));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    m.rdvn.setvalue(static_cast<int>(i + 1), labels[i]);
    m.cdvn.setvalue(static_cast<int>(i + 1), labels[i]);
  }
  fillmatrix(m, rows);
}

double listcell(const tsmatds& m, const std::string& a, const std::string& b) {
  int i = 0, j = 0;
  for (int k = 1; k <= m.nr; ++k) {
    if (m.rdvn.lget(k) == a) i = k;
    if (m.cdvn.lget(k) == b) j = k;
  }
  EXPECT_TRUE(i && j) << a << "," << b;
  return i && j ? static_cast<double>(m.fget(i, j)) : -1;
}

TEST(ListEditor, ShowsTiesAndEveryNode) {
  tsmatds m;
  listmatrix(m, {"a", "b", "c", "d"}, {{0, 2.5, 0, 0}, {0, 0, listmiss, 0}, {0, 0, 0, 0}, {0.1, 0, 0, 0}});
  using rows = listrows;
  EXPECT_EQ(listfrommatrix(m, false), (rows{{"a", "b"}, {"b"}, {"c"}, {"d", "a"}}))
      << "a missing cell is no tie; an isolate keeps its row";
  EXPECT_EQ(listfrommatrix(m, true), (rows{{"a", "b:2.5"}, {"b"}, {"c"}, {"d", "a:0.1"}}));
}

TEST(ListEditor, RebuildNodelist) {
  tsmatds m;
  m.title = "kept";
  listrebuildoptions o;
  o.recodetozero = true;
  // Row 0 is the fixed row; the same alter twice counts 2; a blank ends the list.
  ASSERT_TRUE(matrixfromlist({{""}, {"a", "b", "b", "", "c"}, {"c"}, {"b", "a"}}, o, m));
  ASSERT_EQ(m.nr, 3);
  EXPECT_EQ(m.rdvn.lget(1), "a");
  EXPECT_EQ(m.rdvn.lget(2), "b");
  EXPECT_EQ(m.rdvn.lget(3), "c") << "an isolate survives";
  EXPECT_EQ(listcell(m, "a", "b"), 2);
  EXPECT_EQ(listcell(m, "b", "a"), 1);
  EXPECT_EQ(listcell(m, "a", "c"), 0);
  EXPECT_EQ(m.title, "kept");

  // Force symmetry: a row a with alter b and no row b.
  o.symmetrize = true;
  ASSERT_TRUE(matrixfromlist({{""}, {"a", "b"}}, o, m));
  EXPECT_EQ(listcell(m, "a", "b"), 1);
  EXPECT_EQ(listcell(m, "b", "a"), 1);
}

TEST(ListEditor, RebuildValued) {
  struct row {
    const char* cell;
    bool recode;
    double want;
  } rows[] = {{"b:2.5", true, 2.5}, {"b:x", true, listmiss},    {"b:x", false, listmiss},
              {"b", true, 1},       {"b:1E38", true, listmiss}, {"b:-1", false, -1}};
  for (const row& r : rows) {
    tsmatds m;
    listrebuildoptions o;
    o.valued = true;
    o.recodetozero = r.recode;
    ASSERT_TRUE(matrixfromlist({{""}, {"a", r.cell}}, o, m)) << r.cell;
    EXPECT_EQ(m.cdvn.lget(2), "b") << "the label is the text before the colon";
    EXPECT_GE(listcell(m, "a", "b"), r.want == listmiss ? 1E37 : r.want) << r.cell;
    if (r.want != listmiss) {
      EXPECT_EQ(listcell(m, "a", "b"), r.want) << r.cell;
    }
  }
  tsmatds m;
  EXPECT_FALSE(matrixfromlist({{""}}, {}, m)) << "no node";
}

class listeditortest : public scriptedformtest {
 protected:
  listeditortest() : scriptedformtest("listeditor") {}
};

// Opened and saved without an edit, in either format, a dataset comes back
// cell for cell: a missing cell stays missing (not a tie of 1), a 0 stays 0;
// "Recode missing to 0" makes the missing cells 0.
TEST_F(listeditortest, OpenAndSaveKeepMissingCells) {
  writeliteraldataset(file("net"), {{{0, 2, listmiss}, {0, 0, 0}, {listmiss, 1, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  struct row {
    int format;
    bool recode;
    matrixrows want;
  } rows[] = {{0, false, {{0, 1, 1e38f}, {0, 0, 0}, {1e38f, 1, 0}}},
              {1, false, {{0, 2, 1e38f}, {0, 0, 0}, {1e38f, 1, 0}}},
              {1, true, {{0, 2, 0}, {0, 0, 0}, {0, 1, 0}}}};
  TListEditor& e = listeditor();
  for (const row& r : rows) {
    e.Format->setitemindex(r.format);
    e.recodetozero->setchecked(r.recode);
    forms::queue(forms::answerfile(file("net.##h")));
    e.Open1Click();
    EXPECT_NE(e.StatusBar->caption().find("2 missing cells are not listed; they stay missing when saved"),
              std::string::npos)
        << e.StatusBar->caption();
    forms::queue(forms::answerfile(file("out.##h")));
    e.Save1Click();
    dsvalues v = readliteraldataset(file("out"));
    EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(v.cells[0], r.want) << "format " << r.format << (r.recode ? ", recoded" : "");
  }
  // Rows labelled, columns not: the list names the alters by their column
  // labels (2, 3), yet the unlisted missing (a, c) stays missing.
  writeliteraldataset(file("rowsonly"), {{{0, 2, listmiss}, {0, 0, 0}, {0, 1, 0}}}, {"a", "b", "c"});
  e.Format->setitemindex(1);
  e.recodetozero->setchecked(false);
  forms::queue(forms::answerfile(file("rowsonly.##h")));
  e.Open1Click();
  forms::queue(forms::answerfile(file("out.##h")));
  e.Save1Click();
  dsvalues v = readliteraldataset(file("out"));
  ASSERT_EQ(v.rows, (std::vector<std::string>{"a", "2", "b", "c"}));
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 2, 0, 1e38f}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}}));
}

TEST_F(listeditortest, OpenEditSaveAndCancel) {
  writeliteraldataset(file("net"), {{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  TListEditor& e = listeditor();
  forms::queue(forms::answerfile(file("net.##h")));
  e.Open1Click();
  ASSERT_EQ(e.Grid->rowcount(), 4);
  EXPECT_EQ(e.Grid->celltext(0, 1), "a");
  EXPECT_EQ(e.Grid->celltext(1, 1), "b");
  EXPECT_EQ(e.Grid->celltext(0, 3), "c");
  e.Grid->setcell(1, 3, "a");  // the edit: c -> a
  forms::queue(forms::answerfile(file("out.##h")));
  e.recodetozero->setchecked(true);
  e.Save1Click();
  dsvalues v = readliteraldataset(file("out"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}}));

  // Cancelled browses end the commands: nothing named after the placeholders.
  forms::queue(forms::answercancel());
  e.Save1Click();
  EXPECT_FALSE(sys::fileexists(file("OutputFn.##h")));
  EXPECT_EQ(e.OutputFn->text().empty(), false);
  forms::queue(forms::answercancel());
  e.Open1Click();
  EXPECT_EQ(e.Grid->celltext(1, 3), "a") << "the grid is as it was";

  // The valued format shows the values.
  e.Format->setitemindex(1);
  EXPECT_EQ(e.Grid->celltext(1, 1), "b:1");
  EXPECT_GE(e.Grid->colwidth(0), 20);
}

}  // namespace
}  // namespace vt::test
