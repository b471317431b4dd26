/*
 * Builds the star graph and random graph dialogs and connects their boxes to the generators. The
 * constructors fill the boxes from default-constructed settings, and edits to the parameters
 * rewrite the suggested output name. OK checks the boxes first, then packs their text into a
 * settings struct and starts the run. Setting modalresult to mrnone is what keeps a dialog open
 * after a refusal.
 */
#include "workbench/analysis/datamanagement/vt_randomgraphsform.h"

#include "workbench/analysis/datamanagement/dmframeform.h"
#include "core/datasets/utdsformat.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// The starting texts come from the settings struct, so a changed default there shows up here
// without further edits.
TStarGraph::TStarGraph() : tform("TStarGraph", "  Star Graph") {
  const stargraphsettings d;
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 3);
  outputfn = datasetrow(*g, "Output dataset:", "outputfn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  outputfn->settext(d.outputfn);
  pNumNodes = plainrow(*g, {"pNumNodesLabel", "Number of nodes:", rowend::skip}, "pNumNodes", d.nodes);
  // The captions stand in the order of startype, and the preselected index 2 is Undirected;
  // settings() relies on that order.
  TypeofGraph = add<tradiogroup>("TypeofGraph", "Type of Graph",
                                 std::vector<std::string>{"Out-Star", "In-Star", "Undirected"}, 2);
  addokcancelhelp(*this);
  activecontrol = pNumNodes;
  // Each edit replaces the output name, even one typed by hand: entering 25 gives "Star-25".
  pNumNodes->onchange = [this] { outputfn->settext(stargraphoutputname(pNumNodes->text())); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

stargraphsettings TStarGraph::settings() const {
  stargraphsettings s;
  s.outputfn = outputfn->text();
  s.nodes = pNumNodes->text();
  const int k = TypeofGraph->itemindex();
  // An index other than 0 or 1, which includes no selection at all, counts as undirected.
  s.type = k == 0 ? startype::outstar : k == 1 ? startype::instar : startype::undirected;
  return s;
}

void TStarGraph::run() {
  if (refuseblankname(*this, outputfn->text(), "output dataset")) return;
  // A refused count keeps the form open with what was typed.
  if (!wholeboxok(*this, *pNumNodes, 0, maxdssize)) return;
  if (!runstargraph(settings())) modalresult = mrnone;
}

TStarGraph& stargraphform() { return keptform<TStarGraph>(); }

Terdosrenyidlg::Terdosrenyidlg() : tform("Terdosrenyidlg", "Erdos-Renyi Random Graphs") {
  const erdosrenyisettings d;
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 3);
  outputfn = datasetrow(*g, "Output dataset:", "outputfn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  outputfn->settext(d.outputfn);
  g->add<tlabel>("GraphTypeLabel", "Type of graph:");
  pDirected = g->add<tradiobutton>("pDirected", "Directed", false);
  pUndirected = g->add<tradiobutton>("pUndirected", "Undirected", true);
  pNumNodes = plainrow(*g, {"pNumNodesLabel", "Number of nodes:", rowend::skip}, "pNumNodes", d.nodes);
  pDensity = plainrow(*g, {"pDensityLabel", "Density:", rowend::skip}, "pDensity", d.density);
  pNumGraphs = plainrow(*g, {"pNumGraphsLabel", "Number of graphs:", rowend::skip}, "pNumGraphs", d.graphs);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = pNumNodes;
  // One handler serves all three boxes, since the name depends on each of them: 20 nodes, density
  // 0.25 and 3 graphs give "ER-20-0p25-3".
  const auto rename = [this] {
    outputfn->settext(erdosrenyioutputname(pNumNodes->text(), pDensity->text(), pNumGraphs->text()));
  };
  pNumNodes->onchange = rename;
  pDensity->onchange = rename;
  pNumGraphs->onchange = rename;
  OKBtn->onclick = [this] { runmakerandomgraph(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

erdosrenyisettings Terdosrenyidlg::settings() const {
  erdosrenyisettings s;
  s.outputfn = outputfn->text();
  s.nodes = pNumNodes->text();
  s.density = pDensity->text();
  s.graphs = pNumGraphs->text();
  // Only this button is read; when it is not checked the graph is directed.
  s.undirected = pUndirected->checked();
  return s;
}

void Terdosrenyidlg::runmakerandomgraph() {
  if (refuseblankname(*this, outputfn->text(), "output dataset")) return;
  // A refused density or size, or Cancel, keeps the form open with what was typed.
  if (!realboxok(*this, *pDensity, 0, 1) || !wholeboxok(*this, *pNumNodes, 0, maxdssize) ||
      !wholeboxok(*this, *pNumGraphs, 0, maxdssize))
    return;
  // A failed run lets the dialog close just as a saved one does; only a stopped run holds it open.
  if (runerdosrenyi(settings()) == erdosrenyiresult::stopped) modalresult = mrnone;
}

Terdosrenyidlg& erdosrenyiform() { return keptform<Terdosrenyidlg>(); }

}  // namespace vt
