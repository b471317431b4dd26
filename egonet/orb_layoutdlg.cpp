// "Layout" and the drawing of the current ego's network on the
// Visualization tab.
#include <string>
#include <vector>

#include "egonet/orb_graph.h"
#include "egonet/orb_mainform.h"
#include "platform/forms/controls.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/formrows.h"
#include "textforms/ustringdb.h"

namespace vt::egonet {

// Redraws from scratch in a fixed order: size the picture, fill the graph from the data, place the
// nodes, paint, refresh. data_ is null until the window's first activation, so a call before then
// does nothing.
void TMainform::drawego() {
  if (!data_ || !Image1) return;
  // The picture takes the pane shown, so the whole network is in view;
  // a pane not on the screen keeps the picture it has (640 x 480 at first).
  forms::tbitmap& pic = Image1->picture();
  int w = pic.width(), h = pic.height();
  if (Image1->panewidth() > 0 && Image1->paneheight() > 0) w = Image1->panewidth(), h = Image1->paneheight();
  else if (w <= 1 || h <= 1) w = 640, h = 480;
  if (w != pic.width() || h != pic.height()) Image1->setpicturesize(w, h);
  // Taken anew at each draw, after the resizing above, so the graph paints on the picture as it
  // now is.
  graph.image = &Image1->picture();
  populategraph(*data_, graph);
  graph.directed = !IgnoreDirection->checked();
  if (!graph.nodes.empty()) {
    std::vector<double> values;
    // When getattribute returns false, layoutkind 1 falls through to the last branch and the plain
    // wheel is drawn.
    if (layoutkind == 1 && getattribute(*data_, graph, values, spokevar)) graph.egolayoutwithattribute(0, values);
    else if (layoutkind == 2) graph.stdlayout();
    else graph.egolayout(0);
  }
  graph.draw(true);
  Image1->refresh();
}

void TMainform::imagemousedown(int button, int x, int y) {
  graph.mousedown(button, x, y);
  if (button != forms::mbleft || !visgrid) return;
  // Read after graph.mousedown, so the rows reflect the state the click left. An empty result
  // leaves the grid as it was.
  const auto rows = visrows(*data_, graph);
  if (rows.empty()) return;
  visgrid->setrowcount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    visgrid->setcell(0, static_cast<int>(r), rows[r].first);
    visgrid->setcell(1, static_cast<int>(r), rows[r].second);
  }
}

void TMainform::showlayoutdlg() {
  forms::tform f("TLayoutFrm", "Layout");
  auto* kind = f.add<forms::tradiogroup>(
      "pLayout", "Layout:",
      std::vector<std::string>{"Wheel (with Ego at center)", "Wheel with variable length spokes", "Spring Embedding"},
      layoutkind);
  auto* spokes = f.add<forms::tgroupbox>("SpokeGroup", "Spoke Lengths:");
  auto* attr = forms::comborow(*spokes, {"pSpokeAttrLabel", "Variable for spoke lengths:", forms::rowend::none},
                               "pSpokeAttr", forms::tcombostyle::dropdownlist, {});
  std::vector<std::string> names;
  if (data_)
    for (int c = 0; c < data_->altersgrid->colcount(); ++c) names.push_back(data_->altersgrid->cell(c, 0));
  attr->setitems(names);
  int chosen = 0;
  // If two columns share the name in spokevar, the later one is chosen; if none has it, index 0
  // stays.
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == spokevar) chosen = static_cast<int>(k);
  if (!names.empty()) attr->setitemindex(chosen);
  spokes->setvisible(layoutkind == 1);
  kind->onclick = [kind, spokes] { spokes->setvisible(kind->itemindex() == 1); };
  Pages->setactivepage(VisualizationTab);
  // Apply and OK share this step. An index below 0, no choice, becomes 0, the plain wheel. Close
  // does not undo an earlier Apply, since the members are already set.
  auto apply = [this, kind, attr] {
    layoutkind = kind->itemindex() < 0 ? 0 : kind->itemindex();
    spokevar = attr->text();
    drawego();
  };
  f.add<forms::tbutton>("Button1", "Apply")->onclick = apply;
  f.buttons().add<forms::tbutton>("CloseBtn", "Close", sys::mrcancel)->setcancel(true);
  auto* ok = f.buttons().add<forms::tbutton>("BitBtn3", "OK", sys::mrok);
  ok->setdefault(true);
  ok->onclick = apply;
  f.showmodal();
}

}  // namespace vt::egonet
