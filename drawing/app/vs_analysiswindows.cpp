/*
 * Builds the modal windows that start the component and centrality analyses, and runs the chosen
 * analysis on the graph handed to run. The constructors create the controls with their starting
 * choices; run shows the window and returns false, before any change to the graph, unless it was
 * closed with OK. After OK the analysis runs first, and colours, shapes or sizes are applied after
 * it so that they can show what it has just written. The dialogs keep no reference to the graph,
 * so one window can serve several graphs in turn.
 */
#include "drawing/app/vs_analysiswindows.h"

#include <string>
#include <vector>

#include "drawing/model/vs_analyses.h"
#include "platform/forms/formrows.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"

namespace vt::drawing {

using namespace forms;

namespace {

tbutton* vsanalysiswindows_ok(tform& f) {
  tbutton* b = f.buttons().add<tbutton>("OKBtn", "OK", mrok);
  b->setdefault(true);
  return b;
}

// The dialog's bar as the progress of the sources.
class vsanalysiswindows_bar : public sys::progressmonitor {
 public:
  // Sets the bar's range to the count of steps the analysis will report; the bar belongs to the
  // dialog and must outlive this object.
  explicit vsanalysiswindows_bar(tprogressbar* bar, int maximum) : bar_(bar) { bar_->setrange(0, maximum); }

 protected:
  void onposition(std::int64_t value) override { bar_->setposition(static_cast<int>(value)); }

 private:
  tprogressbar* bar_;
};

}  // namespace

// ---- Components ----------------------------------------------------------------

TComponentsDlg::TComponentsDlg() : tform("TComponentsDlg", "Components") {
  auto* g = add<tgroupbox>("MarkGroup", "Mark results via:");
  ColorBox = g->add<tcheckbox>("ColorBox", "Color", true);
  ShapeBox = g->add<tcheckbox>("ShapeBox", "Shape", false);
  SizeBox = g->add<tcheckbox>("SizeBox", "Size", false);
  SizeBox->setvisible(false);
  OKBtn = vsanalysiswindows_ok(*this);
}

bool TComponentsDlg::run(TGraph& g) {
  if (showmodal() != mrok) return false;
  // A true result brings up the single-component message, and the marking below still goes ahead.
  if (componentsattribute(g)) sys::messagebox(sys::msgkind::information, onecomponentmessage);
  if (ColorBox->checked()) g.colorbyattrib(-1);
  if (ShapeBox->checked()) g.shapebyattrib(-1);
  return true;
}

// ---- Node centrality -------------------------------------------------------------

TCentralityDlg::TCentralityDlg(bool pre)
    : tform(pre ? "TPREcentralityDlg" : "TCentralityDlg", pre ? "PRE Centrality Measures" : "Node Centrality Measures"),
      pre_(pre) {
  const std::vector<std::string> items =
      pre ? std::vector<std::string>{"Length Betweenness"}
          : std::vector<std::string>{"Closeness",   "Harmonic Closeness",  "Betweenness",
                                     "Eigenvector", "2-Local Eigenvector", "Degree"};
  CheckListBox1 = add<tlistbox>("CheckListBox1", items);
  CheckListBox1->setmultiselect(true);
  pDirection = add<tradiogroup>("pDirection", "Direction",
                                std::vector<std::string>{"Directed versions", "Undirected versions"}, 1);
  pNodeSizes =
      comborow(*this, {"pNodeSizesLabel", "Set Node Sizes by:", rowend::none}, "pNodeSizes", tcombostyle::dropdown, {});
  std::vector<std::string> inf = {"Substitute theoretical maximum (N)", "Compute within component"};
  if (pre) inf.push_back("Substitute observed maximum");
  pInfinity = add<tradiogroup>("pInfinity", "Infinite distances (for Closeness)", inf, 0);
  OKBtn = vsanalysiswindows_ok(*this);
  CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  CancelBtn->setcancel(true);
  Progress = add<tprogressbar>("Progress", 100);
  items_ = items;
}

bool TCentralityDlg::run(TGraph& g) {
  // As at every activation: every item ticked, the sizes list refilled.
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->setselected(i, true);
  // The list is refilled before the text is set, so a choice left from an earlier showing does not
  // carry over.
  pNodeSizes->setitems(items_);
  pNodeSizes->settext("<none>");
  if (showmodal() != mrok) return false;
  Progress->setposition(0);
  if (pre_) {
    lengthbetweenness(g);
    return true;
  }
  // Turns the radio position into the code the analyses take: the first choice, 0, becomes -1 and
  // "Compute within component", 1, becomes 0.
  const std::int32_t unreachable = pInfinity->itemindex() - 1;
  // The maximum is the number of available nodes at this moment, taken before the analysis starts.
  vsanalysiswindows_bar bar(Progress, g.numnodeavail());
  if (pDirection->itemindex() == 0) directedcentrality(g, &bar, unreachable);
  else undirectedcentrality(g, &bar, unreachable);
  // Empties the bar again, since the window object may be shown another time.
  Progress->setposition(0);
  // Only a name that is an attribute sizes ("Harmonic Closeness" never does).
  const std::string by = pNodeSizes->text();
  if (!by.empty()) g.sizebyattrib(by, 2, 20);
  return true;
}

}  // namespace vt::drawing
