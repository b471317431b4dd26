/*
 * Shows the components dialog and runs the pass on its answers. asksimplecomponents copies the
 * settings into the boxes and, on OK, back again; runsimplecomponents gives it and
 * simplecomponentspass to repeatdialogrun as two steps over one shared settings object, so the
 * answers survive from one showing to the next.
 */
#include "workbench/analysis/subgroups/xsimplecomponentsform.h"

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TComponentsDlg::TComponentsDlg() : tform("TComponentsDlg", " Components") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  // This style also takes typed text, so simplecomponentspass has to check the answer itself.
  Kind = comborow(*g, "Kind of components:", "Kind", tcombostyle::dropdown, {"Strong", "Weak"});
  MinSize = plainrow(*g, "Minimum size to save:", "MinSize");
  OutputSets = datasetrow(*g, "Output sets:", "OutputSets", "SpeedButton1", SpeedButton1, browsekind::datasetout);
  // Each output box browses into itself, by its button or a double-click.
  OutputPar =
      datasetrow(*g, "Output partition matrix:", "OutputPar", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  pmcvfn = datasetrow(*g, "Output Main Comp. Vec:", "pmcvfn", "SpeedButton4", SpeedButton4, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // Must follow addokcancelhelp, which is what gives the form its Help button.
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

bool asksimplecomponents(simplecomponentssettings& s) {
  TComponentsDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  // A full path may be longer than the box, so the caret goes to its end, where the file name
  // stands.
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.Kind->settext(s.kind);
  d.MinSize->settext(intstr(s.minsize));
  d.OutputSets->settext(s.setsfn);
  d.OutputPar->settext(s.partfn);
  d.pmcvfn->settext(s.mainfn);
  if (!askmodal(d)) return false;
  // The texts are stored before the size is checked and are kept even when the size is refused.
  s.inputfn = d.InputFn->text();
  s.setsfn = datafolderfn(d.OutputSets->text());
  s.partfn = datafolderfn(d.OutputPar->text());
  s.mainfn = datafolderfn(d.pmcvfn->text());
  s.kind = ucase(d.Kind->text());
  smallint v = 0;
  const bool whole = strtosmallint(*d.MinSize, v, true, 0, 1) == 0;
  s.minsize = v;
  return whole;  // a bad size ends the command without a run
}

void runsimplecomponents() {
  simplecomponentssettings& s = simplecomponentsoptions();
  repeatdialogrun([&] { return asksimplecomponents(s); },
                  [&] {
                    if (!simplecomponentspass(s)) return false;
                    // Set only after a successful pass, so a failed one leaves the earlier
                    // lastoutput alone.
                    lastoutput = s.mainfn;
                    return true;
                  });
}

}  // namespace vt
