// The forms of the centrality area that no menu shows or that fill their
// lists from a dataset: built directly, their defaults, the name rules and
// the lists they fill; the earlier QMZ form's dataset of zeros.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernels/centrality/ubetweenness.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/centrality/vt_politicalindependenceform.h"
#include "workbench/analysis/centrality/vt_prospectsleversform.h"
#include "workbench/analysis/centrality/vt_unfinishedform.h"

namespace vt::test {
namespace {

class centralityformstest : public scriptedformtest {
 protected:
  centralityformstest() : scriptedformtest("centralityforms") {}
};

TEST_F(centralityformstest, UnfinishedFormsKeepTheirControls) {
  struct captioncase {
    const forms::tform& form;
    const char* caption;
  } cases[] = {
      {nbetweennessform(), "N-Betweenness"},
      {form7(), " Multiple Centrality Measures"},
      {nccform(), " Nearest Common Coordinator"},
      {flowcentralityform(), " Flow Centrality"},
      {boundaryspanningform(), " Boundary-Spanning Metrics"},
      {exchangepowerform(), "  Exchange Power"},
      {groupcentdegtestform(), "Degree Group Centrality - Test a priori group"},
      {qmzpowerform(), " QMZ Power"},
  };
  for (const captioncase& c : cases) EXPECT_EQ(c.form.caption(), c.caption);
  EXPECT_EQ(nbetweennessform().outputfn->text(), "N-Betweenness");
  EXPECT_EQ(nccform().Attenuation->text(), ".8");
  EXPECT_EQ(nccform().Iterations->text(), "10");
  EXPECT_EQ(flowcentralityform().Method->itemindex(), 1);
  EXPECT_TRUE(form7().CheckBox2->checked());
  EXPECT_FALSE(form7().CheckBox1->checked());
  EXPECT_TRUE(form7().RadioButton1->checked());
  EXPECT_EQ(groupcentdegtestform().pteamfn->text(), "bestteam");
}

TEST_F(centralityformstest, NameRules) {
  form7().NetFn->settext(file("camp.##h"));
  EXPECT_EQ(form7().OutputFn->text(), "camp-cent");
  exchangepowerform().InputFn->settext("camp.##h");
  EXPECT_EQ(exchangepowerform().OutputFn->text(), "camp-exch");
  corvathpowerform().NetFn->settext(file("camp"));
  EXPECT_EQ(corvathpowerform().OutputFn->text(), "camp-QMZ");
  pli2form().PosFn->settext("pos");
  pli2form().NegFn->settext("neg");
  EXPECT_EQ(pli2form().OutputFn->text(), "pos-QMZ");
  prospectsleversform().InputNetFn->settext("infl.##h");
  EXPECT_EQ(prospectsleversform().OutputFn->text(), "infl-P&L");
}

TEST_F(centralityformstest, FlowCentralityWritesItsLogUnshown) {
  flowcentralityform().InputFn->settext("camp");
  flowcentralityform().run();
  EXPECT_TRUE(sys::startrecords().empty());
}

TEST_F(centralityformstest, ListsFilledFromTheAttributeDataset) {
  writeliteraldataset(file("attr"), {{{1, 2}, {2, 1}, {1, 1}}}, {"a", "b", "c"}, {"side", "age"});
  TCorvathPower& pli = corvathpowerform();
  EXPECT_EQ(pli.Method->itemindex(), 2);
  EXPECT_FALSE(pli.PartialsFn->enabled());
  pli.Attribfn->settext("attr");
  EXPECT_EQ(pli.Column->items(), (std::vector<std::string>{"Select:", "side", "age"}));
  EXPECT_EQ(pli.Column->itemindex(), 1);
  pli.IncludeDiagnostics->setchecked(true);
  EXPECT_TRUE(pli.PartialsFn->enabled());
  EXPECT_TRUE(pli2form().IncludeDiagnostics->checked());

  TProspectsAndLevers& pl = prospectsleversform();
  pl.InputAttrFn->settext("attr");
  EXPECT_EQ(pl.DimensionValue->items(), (std::vector<std::string>{"side", "age"}));
  pl.Dimension->setitemindex(1);
  pl.fillvalues();
  EXPECT_EQ(pl.DimensionValue->items(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(pl.DimensionValue->itemindex(), 0);
  EXPECT_EQ(pl.Direction->itemindex(), 1);
}

TEST_F(centralityformstest, PoliticalIndependenceRefusalsAndNoTies) {
  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}});
  writeliteraldataset(file("none"), {{{0, 0}, {0, 0}}});
  politicalindependencesettings s;
  s.netfn = file("net");
  s.outputfn = file("scores");
  s.diagnostics = true;
  // 27 cells of 4 bytes past a limit of 100 bytes: refused before anything is made.
  const std::int64_t limit = geodesiccubelimit;
  geodesiccubelimit = 100;
  EXPECT_EQ(runpoliticalindependence(s), plioutcome::keepopen);
  geodesiccubelimit = limit;
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text,
            "ERROR: Cannot build the partial scores of 3 nodes: their 3 x 3 x 3 cells need more than 100 bytes.");
  EXPECT_FALSE(std::filesystem::exists(file("scores.##h")));
  // No ties: x = 1, every node an isolate.
  s.netfn = file("none");
  s.diagnostics = false;
  EXPECT_EQ(runpoliticalindependence(s), plioutcome::saved);
  EXPECT_EQ(sys::scriptedhandler().shown.back().text, "No ties ...");
  const dsvalues z = readliteraldataset(file("scores"));
  ASSERT_EQ(z.nr, 2);
  EXPECT_GE(z.at(1, 1, 1), 1E37);
  EXPECT_GE(z.at(1, 2, 1), 1E37);
}

TEST_F(centralityformstest, EarlierQmzFormSavesZeros) {
  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  Tqmzpower& q = qmzpowerform();
  q.NetFn->settext(file("net"));
  q.OutputFn->settext(file("zeros"));
  ASSERT_TRUE(q.run());
  const dsvalues z = readliteraldataset(file("zeros"));
  ASSERT_EQ(z.nr, 3);
  EXPECT_EQ(z.rows, (std::vector<std::string>{"a", "b", "c"}));
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(z.at(1, i, 1), 0);
}

}  // namespace
}  // namespace vt::test
