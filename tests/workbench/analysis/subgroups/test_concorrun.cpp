// The interactive CONCOR form under the offscreen platform: load, split and
// unsplit in the tree, the densities with their fit, and the saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/grid/sheetgrid.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/subgroups/vt_concorrun.h"
#include "workbench/analysis/subgroups/vt_concorrunform.h"

namespace vt::test {
namespace {

class concorrun : public scriptedformtest {
 protected:
  concorrun() : scriptedformtest("concorrun") {}
  // Complete bipartite 1-3 against 4-6, and a relation with every cell 0.
  void writek33() const {
    matrixrows k(6, std::vector<double>(6, 0)), zero(6, std::vector<double>(6, 0));
    for (int i = 0; i < 3; ++i)
      for (int j = 3; j < 6; ++j) k[i][j] = k[j][i] = 1;
    writeliteraldataset(file("k33"), {k, zero}, {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e", "f"},
                        {"ties", "none"});
  }
  static std::string lastline(const TConcorRun& f) {
    const std::vector<std::string> l = f.Memo1->lines();
    return l.empty() ? std::string() : l.back();
  }
  static int child(const TConcorRun& f, int item, int k) {
    return f.TreeView1->children(item).at(static_cast<std::size_t>(k));
  }
  static bool transcripthas(const std::string& s) { return forms::transcripttext().find(s) != std::string::npos; }
};

TEST_F(concorrun, LoadSplitUnsplitAndSave) {
  writek33();
  TConcorRun f;
  f.SplitBtn->scriptpress();
  EXPECT_TRUE(transcripthas("You have not loaded any data yet.")) << forms::transcripttext();
  EXPECT_FALSE(f.PartFn->enabled());
  f.InputFn->settext(file("k33"));
  EXPECT_TRUE(f.PartFn->enabled());
  EXPECT_EQ(f.PartFn->text(), "k33-ccpart");
  f.LoadBtn->scriptpress();
  EXPECT_EQ(lastline(f), "Network loaded with 6 nodes and 2 relations.");
  EXPECT_EQ(readliteraldataset(file("k33-cccorr")).nr, 6);

  f.TreeView1->scriptset("Whole Network");
  EXPECT_EQ(f.Memo1->lines(), (std::vector<std::string>{"Block: 0 (6 nodes)", " 1 2 3 4 5 6", " a b c d e f"}));
  f.SplitBtn->scriptpress();
  EXPECT_EQ(f.nblockslbl->caption(), "2 blocks");
  const int root = f.rootnode;
  ASSERT_EQ(f.TreeView1->children(root).size(), 2u);
  EXPECT_EQ(f.blocks[child(f, root, 0)].dsl, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(f.blocks[child(f, root, 1)].dsl, (std::vector<std::int32_t>{4, 5, 6}));
  EXPECT_EQ(f.TreeView1->itemcaption(child(f, root, 1)), "0.2");
  f.SplitBtn->scriptpress();
  EXPECT_TRUE(transcripthas("This block has already been split."));

  f.BitBtn1->scriptpress();
  EXPECT_EQ(lastline(f), "Saved 2 -cluster partition as k33-ccpart");
  dsvalues p = readliteraldataset(file("k33-ccpart"));
  ASSERT_EQ(p.nr, 6);
  EXPECT_EQ(p.cols, std::vector<std::string>{"2-blocks"});
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p.at(1, i, 1), i <= 3 ? 1 : 2) << i;

  // "0.2" split before "0.1": the leaves still number depth first. Within a
  // side the correlations are all 1, so every row is constant: the form's
  // correlation of two constant rows is 0, and after the passes each side's
  // first actor stands alone (blocks 1 {a} 2 {b c} 3 {d} 4 {e f}).
  f.TreeView1->scriptset("0.2");
  f.SplitBtn->scriptpress();
  f.TreeView1->scriptset("0.1");
  f.SplitBtn->scriptpress();
  EXPECT_EQ(f.nblockslbl->caption(), "4 blocks");
  forms::queueanswers("form TConcorSave\npress OK\n");
  f.Save1Click();
  EXPECT_EQ(lastline(f), "Saved 4 cluster partition as k33-ccpart");
  p = readliteraldataset(file("k33-ccpart"));
  EXPECT_EQ(p.cols, std::vector<std::string>{"4-blocks"});
  const std::vector<int> blocks = {1, 2, 2, 3, 4, 4};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p.at(1, i, 1), blocks[static_cast<std::size_t>(i - 1)]) << i;

  f.TreeView1->scriptset("Whole Network");
  f.JoinBtn->scriptpress();
  EXPECT_EQ(f.nblockslbl->caption(), "1 blocks");
  EXPECT_TRUE(f.TreeView1->children(root).empty());
  EXPECT_EQ(f.part, (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

TEST_F(concorrun, DensitiesAndFit) {
  writek33();
  TConcorRun f;
  f.InputFn->settext(file("k33"));
  f.LoadBtn->scriptpress();
  f.TreeView1->scriptset("Whole Network");
  f.SplitBtn->scriptpress();
  missingsymbol = "?";
  TConcorDensity d;
  d.run = &f;
  d.FormActivate();
  ASSERT_EQ(d.RelationPages->pagecount(), 2);
  EXPECT_EQ(d.RelationPages->page(0)->caption(), "ties");
  EXPECT_FLOAT_EQ(d.den.getvalue(1, 1, 2), 1);
  EXPECT_FLOAT_EQ(d.den.getvalue(1, 1, 1), 0);
  // Off the diagonal each block pair of a side has 6 cells, across 9 ties.
  EXPECT_FLOAT_EQ(d.sum.getvalue(1, 2, 1), 9);
  EXPECT_FLOAT_EQ(d.num.getvalue(1, 1, 1), 6);
  EXPECT_EQ(d.rsquare->text(), "1.000");
  EXPECT_EQ(d.sheets[0]->grid->celltext(2, 1), "1.000");
  d.RelationPages->setactivepageindex(1);
  d.RelationPagesChange();
  EXPECT_EQ(d.rsquare->text(), "?");  // every cell equal: no fit
  d.Method->setitemindex(1);
  EXPECT_EQ(d.sheets[0]->grid->celltext(1, 2), "9");
  forms::queueanswers("form TStdSaveAs\npress OK\n");
  d.SaveBtnClick();
  EXPECT_EQ(lastline(f), "Frequencies saved as dataset " + file("k33") + "-ccden");
  const dsvalues saved = readliteraldataset(file("k33-ccden"));
  ASSERT_EQ(saved.nr, 2);
  EXPECT_EQ(saved.at(1, 1, 2), 9);
  d.FormDeactivate();
  EXPECT_EQ(d.RelationPages->pagecount(), 0);
  // The button shows the form modally and leaves no page behind.
  forms::queueanswers("form TConcorDensity\npress Close\n");
  f.ViewBtn->scriptpress();
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(concordensityform().RelationPages->pagecount(), 0);
}

TEST_F(concorrun, OptionsTakeEffectAtTheNextLoad) {
  writek33();
  TccOptions& o = ccoptions();
  EXPECT_EQ(o.Method->itemindex(), 3);
  EXPECT_EQ(o.Criterion->text(), "0.8");
  o.MaxIterations->settext("0");
  TConcorRun f;
  f.InputFn->settext(file("k33"));
  f.LoadBtn->scriptpress();
  o.MaxIterations->settext("25");
  EXPECT_EQ(f.maxit, 0);
  f.TreeView1->scriptset("Whole Network");
  f.SplitBtn->scriptpress();
  // No pass: every member but the first goes to group 2.
  EXPECT_EQ(f.blocks[child(f, f.rootnode, 0)].dsl, std::vector<std::int32_t>{1});
  EXPECT_EQ(f.blocks[child(f, f.rootnode, 1)].dsl, (std::vector<std::int32_t>{2, 3, 4, 5, 6}));
  // A block of one actor: ".1" holds it, ".2" is empty.
  f.TreeView1->scriptset("0.1");
  f.SplitBtn->scriptpress();
  const int one = child(f, f.rootnode, 0);
  EXPECT_EQ(f.blocks[child(f, one, 0)].dsl, std::vector<std::int32_t>{1});
  EXPECT_TRUE(f.blocks[child(f, one, 1)].dsl.empty());
  EXPECT_EQ(f.TreeView1->itemcaption(child(f, one, 1)), "0.1.2");
}

}  // namespace
}  // namespace vt::test
