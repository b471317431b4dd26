/*
 * Shows the two betweenness dialogs, moves their answers into the shared settings and starts the
 * runs. A published command calls its run function, which passes the same settings object first to
 * the get function and then, if that returned true, to the computation. Cancelling leaves the
 * settings as they were, because they are written after OK.
 */
#include "workbench/analysis/centrality/vt_freemanbetweennessform.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/groups/ucomponents.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

// ---- the dialogs ------------------------------------------------------------

TFreeBetweenDlg::TFreeBetweenDlg() : tform("TFreeBetweenDlg", "Freeman (point) Betweenness") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton1",
                       SpeedButton1, browsekind::datasetin);
  Output = datasetrow(*files, {"OutputLabel", "Output dataset:", {}, &OutputLabel}, "Output", "SpeedButton3",
                      SpeedButton3, browsekind::datasetout);
  // Must precede the handler assignments below, which go through HelpBtn and OKBtn.
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    // The output name is checked once the input name has passed, so one press of OK raises at most
    // one complaint.
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

// Replaces whatever output name was there, typed or stored, each time the input changes.
void TFreeBetweenDlg::InputFnChange() { Output->settext(barename(InputFn->text()) + "-bet"); }

Taskedgebetweenness::Taskedgebetweenness() : Taskparamvtform("Taskedgebetweenness", "Edge Betweenness") {
  phier = comborow(*GroupBox1, {"phierLabel", "Hierarchical reduction?", rowend::none, &phierLabel}, "phier",
                   tcombostyle::dropdownlist, {"Yes", "No"});
}

bool getnodebetweennessparams(betweennesssettings& s) {
  TFreeBetweenDlg d;
  std::string t;
  showdefaultfn(t, s.nodeinput, s.nodeoutput);
  d.InputFn->settext(t);
  showfnedit(t, s.nodeoutput);
  // Filled after the input, whose change handler rewrites Output and could otherwise replace the
  // stored name.
  d.Output->settext(t);
  if (d.showmodal() != mrok) return false;
  s.nodeoutput = datafolderfn(d.Output->text());
  s.nodeinput = d.InputFn->text();
  return true;
}

bool getedgebetweennessparams(betweennesssettings& s) {
  Taskedgebetweenness d;
  std::string t;
  showfnedit(t, s.edgeinput);
  d.Inputfn->settext(t);
  d.phier->setitemindex(s.hierarchical ? 0 : 1);
  showfnedit(t, s.edgeoutput);
  d.Outputfn->settext(t);
  if (d.showmodal() != mrok) return false;
  s.edgeoutput = datafolderfn(d.Outputfn->text());
  // Item 0 is Yes and item 1 is No; an index other than 1, such as -1 for no selection, counts as
  // Yes.
  s.hierarchical = d.phier->itemindex() != 1;
  s.edgeinput = d.Inputfn->text();
  return true;
}

void runnodebetweenness() {
  if (getnodebetweennessparams(betweennessoptions())) nodebetweennessrun(betweennessoptions());
}

void runedgebetweenness() {
  if (getedgebetweennessparams(betweennessoptions())) edgebetweennessrun(betweennessoptions());
}

void registerbetweennesshandlers() {
  publishcommand("Nodes1Click", nodataset([](TMainForm&) { runnodebetweenness(); }));
  publishcommand("Lines1Click", nodataset([](TMainForm&) { runedgebetweenness(); }));
}

}  // namespace vt
