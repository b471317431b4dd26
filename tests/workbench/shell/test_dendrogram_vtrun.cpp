// Tools > Dendrogram and Tree Diagram through the shell: a partition
// indicator dataset made by the clustering kernel, drawn through the
// dialog, with the option "Display Graphical Dendrograms" on only while the
// command runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "tests/workbench/exchange/vtrunner.h"
#include "tests/workbench/shell/shelltest.h"
#include "textforms/dendrodlg.h"
#include "textforms/plotclus.h"
#include "textforms/shellservices.h"
#include "textio/uclusterdiagram.h"
#include "textio/utextfile.h"
#include "workbench/shell/shellhooks.h"
#include "workbench/workbenchcommands.h"

namespace vt::test {
namespace {

// Five actors: d12 = 1, d34 = 2.5, everything else 4 (single link).
void makepartition(const std::string& folder, const std::string& name) {
  smatrix m;
  m.alloc(5, 5);
  m.setsize(5, 5);
  const float d[5][5] = {{0, 1, 4, 4, 4}, {1, 0, 4, 4, 4}, {4, 4, 0, 2.5f, 4}, {4, 4, 2.5f, 0, 4}, {4, 4, 4, 4, 0}};
  for (std::int32_t i = 1; i <= 5; ++i)
    for (std::int32_t j = 1; j <= 5; ++j) m.fput(i, j, d[i - 1][j - 1]);
  m.cdvn.allocsize(5);
  for (std::int32_t i = 1; i <= 5; ++i) m.cdvn.lput(i, std::string(1, static_cast<char>('a' + i - 1)));
  textfile f;
  f.encoding = textencoding::utf8;
  f.assign(folder + "/diagram.txt");
  ASSERT_EQ(f.rewrite(), 0);
  ASSERT_EQ(hierclusterdataset(m, clusterdiagramprinter(f, "Hierarchical Clustering", 'X', 80), false, singlelink,
                               folder + "/" + name),
            0);
  f.close();
}

class dendrogramvtrun : public vtrunner {};

TEST_F(dendrogramvtrun, DrawsThroughTheDialogAndCancelLeavesIt) {
  makepartition(path("work"), "part");
  result r = run(std::string(VT_SHELLGOLDEN) + "/dendrogram.answers", {"Draw2Click", "Draw3Click"});
  expectclean(r, std::string(VT_SHELLGOLDEN) + "/dendrogram.out");
  EXPECT_TRUE(std::filesystem::exists(path("config/clusterdiagram.bmp"))) << r.out;
}

class dendrogramshell : public shelltest {
 protected:
  void SetUp() override {
    shelltest::SetUp();
    registerworkbenchcommands();
    start();
    installshellhooks();
    sys::scriptedhandler().clear();
    forms::resetscript();
  }
  void TearDown() override {
    plotcluster().close();
    clearshellservices();
    shelltest::TearDown();
  }
};

TEST_F(dendrogramshell, OptionIsOnOnlyWhileDrawing) {
  makepartition(path("work"), "part");
  TMainForm& f = *form;
  f.DisplayGraphicalDendrograms1->setchecked(false);
  bool during = false;
  forms::queue(forms::answerform("TDendrogramDlg", [&](forms::tform& d) {
    during = f.DisplayGraphicalDendrograms1->checked();
    static_cast<TDendrogramDlg&>(d).InputFn->settext("part");
    return forms::mrok;
  }));
  ASSERT_TRUE(f.runhandler("Draw2Click"));
  EXPECT_TRUE(during);
  EXPECT_FALSE(f.DisplayGraphicalDendrograms1->checked());
  ASSERT_TRUE(plotcluster().tree);
  EXPECT_EQ(plotcluster().tree->kind, 1);
  EXPECT_EQ(plotcluster().tree->levels(), 3);
  EXPECT_EQ(lastoutput, "part");  // the drawn dataset becomes the default
  // A cancelled Tree Diagram > Draw leaves the dendrogram shown.
  const clustertree* shown = plotcluster().tree.get();
  forms::queueanswers("form TDendrogramDlg\npress Cancel\n");
  ASSERT_TRUE(f.runhandler("Draw3Click"));
  EXPECT_EQ(plotcluster().tree.get(), shown);
  EXPECT_EQ(plotcluster().tree->kind, 1);
  // Printing shows the shell's "Message" window while it spools.
  forms::resetscript();
  forms::printer().setoutputfile(path("work/plot.pdf"));
  plotcluster().PrintBtnClick();
  const std::string said = forms::transcripttext();
  EXPECT_NE(said.find("show TMessDlg \"Message\""), std::string::npos) << said;
  EXPECT_NE(said.find("print \"Cluster Diagram\": 1 page"), std::string::npos) << said;
  // The analysis commands' call draws only while the option is on.
  plotcluster().close();
  drawdendrogramafterlog("part", 2);
  EXPECT_FALSE(plotcluster().tree);
  f.DisplayGraphicalDendrograms1->setchecked(true);
  drawdendrogramafterlog("part", 2);
  ASSERT_TRUE(plotcluster().tree);
  EXPECT_EQ(plotcluster().tree->kind, 2);
}

}  // namespace
}  // namespace vt::test
