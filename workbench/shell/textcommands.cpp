#include "workbench/shell/textcommands.h"

#include "core/general/ucommon.h"
#include "textforms/dispdsdg.h"
#include "textforms/plotclus.h"
#include "textforms/plotclus2.h"
#include "textforms/shellservices.h"
#include "workbench/shell/dispatch.h"

namespace vt {

namespace {

// Tools > Draw ...: the dialog, with the option on while it runs; hands back
// the dataset drawn (the name it started with when nothing was drawn).
std::string textcommandsdraw(std::int32_t kind) {
  const bool was = displaygraphicaldendrograms();
  setdisplaygraphicaldendrograms(true);
  const std::string start = lastoutput;
  drawdendrogram(start, true, kind, false);
  setdisplaygraphicaldendrograms(was);
  const TPlotCluster& w = plotcluster();
  return statuscode == 0 && w.tree ? w.InputFn->text() : start;
}

}  // namespace

void registertextcommands() {
  // Data > Display ...: the dialog asks for the dataset; nothing is handed back.
  publishcommand("Display1Click", nodataset([](TMainForm&) { displaydataset(std::string()); }));
  // Tools > Dendrogram and Tools > Tree Diagram.
  publishcommand("Draw2Click", [](TMainForm&) { return textcommandsdraw(1); });
  publishcommand("Draw3Click", [](TMainForm&) { return textcommandsdraw(2); });
  publishcommand("ReviewDendrogram1Click", nodataset([](TMainForm&) { reviewdendrogram(); }));
  publishcommand("ReviewTreeDiagram1Click", nodataset([](TMainForm&) { reviewdendrogram(); }));
}

}  // namespace vt
