// The "Rels" and "Nodes" tabs of the main window driven through their
// controls: the lists follow the graph, and each command shows its ties or
// nodes with the status lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/app/vs_mainform.h"
#include "drawing/app/vs_selectorpanels.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/forms/controls.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/drawing/app/vsapptest.h"

namespace vt::drawing::test {
namespace {

class vsselectorpanels : public vsapptest {
 protected:
  vsselectorpanels() : vsapptest("selectorpanels") {}
  void SetUp() override {
    vsapptest::SetUp();
    m = std::make_unique<TMainForm>();
    m->show();
    // Nodes a, b, c with groups x, y, x; ties a>b (a 1, b 0) and b>c (a 2, b 3).
    TGraph& g = m->session().graph;
    for (std::int32_t i = 1; i <= 3; ++i) g.buildpoint(i, std::string(1, char('a' + i - 1)), "");
    g.alist = {"ID", "grp"};
    const char* grp[] = {"x", "y", "x"};
    for (std::int32_t i = 1; i <= 3; ++i) {
      g.node(i).safeputattrib(0, g.node(i).key());
      g.node(i).safeputattrib(1, grp[i - 1]);
    }
    g.getrelationid("a", true);
    g.getrelationid("b", true);
    g.link(g.addlink(1, 2, 1, 1)).safeputweight(2, 0);
    g.link(g.addlink(2, 3, 1, 2)).safeputweight(2, 3);
    refreshnetworkstate(g, m->session().files);
  }
  std::vector<bool> ticks(const char* list) {
    auto& l = static_cast<forms::tlistbox&>(m->form().find(list));
    std::vector<bool> r;
    for (int k = 0; k < l.count(); ++k) r.push_back(l.selected(k));
    return r;
  }
  std::string caption(const char* name) { return m->form().find(name).caption(); }
  std::unique_ptr<TMainForm> m;
};

TEST_F(vsselectorpanels, RelationsStepCutAndSave) {
  forms::tform& f = m->form();
  auto& list = static_cast<forms::tlistbox&>(f.find("CheckListBox1"));
  EXPECT_EQ(list.items(), std::vector<std::string>({"a", "b"}));
  EXPECT_EQ(ticks("CheckListBox1"), std::vector<bool>({true, false}));
  f.press("StepButton");  // "Dn": only b
  EXPECT_EQ(ticks("CheckListBox1"), std::vector<bool>({false, true}));
  EXPECT_EQ(caption("RelsStatus"), "1 ties.");  // b > 0 on b>c only
  f.press("ts_plusbtn");                        // cut-off 1
  EXPECT_EQ(static_cast<forms::tedit&>(f.find("pCutoff")).text(), "1");
  EXPECT_EQ(caption("RelsStatus"), "1 ties.");
  f.press("ts_AllBtn");
  EXPECT_EQ(caption("RelsStatus"), "1 ties.");  // OR: b>c passes in both
  f.set("andbutton", "true");                   // applies with the next command
  f.press("ts_minusbtn");                       // cut-off 0: a>b has b 0
  EXPECT_EQ(caption("RelsStatus"), "1 ties.");
  f.set("orbutton", "true");
  f.press("ts_UpBtn");  // from no entry ("All") to the last
  EXPECT_EQ(ticks("CheckListBox1"), std::vector<bool>({false, true}));
  f.press("ts_UpBtn");
  EXPECT_EQ(ticks("CheckListBox1"), std::vector<bool>({true, false}));
  EXPECT_EQ(caption("RelsStatus"), "2 ties.");
  forms::queue(forms::answerinput("seen"));
  f.press("SaveAsNewRelationBtn");
  EXPECT_EQ(list.items(), std::vector<std::string>({"a", "b", "seen"}));
  EXPECT_EQ(m->session().graph.nr, 3);
}

TEST_F(vsselectorpanels, LinkWeightDecimalsFromNoneToForty) {
  forms::tform& f = m->form();
  TGraph& g = m->session().graph;
  f.set("pLinkWtsDec", "40");
  EXPECT_EQ(g.settings.defaultlinklabeldecimals, 40);
  f.set("pLinkWtsDec", "0");
  EXPECT_EQ(g.settings.defaultlinklabeldecimals, 0);
  for (const char* text : {"41", "-1", "2147483648"}) {
    sys::scriptedhandler().clear();
    f.set("pLinkWtsDec", text);
    EXPECT_EQ(g.settings.defaultlinklabeldecimals, 0) << text;
    ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u) << text;
    EXPECT_EQ(sys::scriptedhandler().shown[0].text, std::string("Dec: not a whole number from 0 to 40: ") + text);
  }
}

TEST_F(vsselectorpanels, NodesByAttributeValue) {
  forms::tform& f = m->form();
  f.set("NS_ComboBox1", "grp");
  auto& list = static_cast<forms::tlistbox&>(f.find("NS_CheckListBox1"));
  EXPECT_EQ(list.items(), std::vector<std::string>({"x", "y"}));
  f.press("NS_StepButton");
  EXPECT_EQ(ticks("NS_CheckListBox1"), std::vector<bool>({true, false}));
  EXPECT_EQ(caption("NodesStatus"), "2 nodes.");
  EXPECT_EQ(caption("RelsStatus"), "0 ties.");  // both ties touch b
  f.press("NS_InverseButton");
  EXPECT_EQ(caption("NodesStatus"), "1 nodes.");
  f.set("pns_or", "true");
  f.press("NS_AllButton");
  EXPECT_EQ(caption("NodesStatus"), "3 nodes.");
}

}  // namespace
}  // namespace vt::drawing::test
