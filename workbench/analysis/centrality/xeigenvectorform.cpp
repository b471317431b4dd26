/*
 * Moves the eigenvector settings into the dialog and back, and repeats dialog and run for the
 * caller. The input name is not part of the settings: it comes in through name, fills the control,
 * and leaves through the same argument after OK. The other three answers are kept in
 * eigenvectoroptions and are written only after OK, so Cancel changes nothing.
 */
#include "workbench/analysis/centrality/xeigenvectorform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TEigenvectorDlg::TEigenvectorDlg() : tform("TEigenvectorDlg", "Bonacich Eigenvector Centrality") {
  auto* files = add<tpanel>("SettingsPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton2",
                       SpeedButton2, browsekind::datasetin, "");
  Output = datasetrow(*files, {"OutputLabel", "Output dataset:", {}, &OutputLabel}, "Output", "SpeedButton1",
                      SpeedButton1, browsekind::datasetout, "");
  // The order of the items is the method number, 0 for Slow and 1 for Fast, so items cannot be
  // reordered without changing the transfers in geteigenvectorparams.
  pMethod = comborow(*files, {"pMethodLabel", "Method:", "Spacer1", &pMethodLabel}, "pMethod",
                     tcombostyle::dropdownlist, {"Slow & super accurate", "Fast - for large matrices"});
  FixSigns = add<tcheckbox>("FixSigns", "Force majority of scores to be positive", true);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  HelpBtn->onclick = [] { showhelpcontext(0); };
  // The second check runs only if the first passed, so an empty form is reported one name at a
  // time.
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

// Overwrites the output name at each change of the input, even one typed by hand.
void TEigenvectorDlg::InputFnChange() { Output->settext(barename(InputFn->text()) + "-eig"); }

bool geteigenvectorparams(std::string& name) {
  eigenvectorsettings& s = eigenvectoroptions();
  TEigenvectorDlg d;
  if (fullpathnames) {
    d.InputFn->settext(name);
    d.InputFn->setselstart(static_cast<int>(name.size()));
  } else {
    d.InputFn->settext(nameonly(name));
  }
  d.Output->settext(s.outputfn);
  d.pMethod->setitemindex(s.method == 1 ? 1 : 0);
  d.FixSigns->setchecked(s.fixsigns);
  d.InputFn->onchange = [&d] { d.InputFnChange(); };  // after filling: the stored output name shows
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  // Anything but the second item, including no selection at all, counts as Slow.
  s.method = d.pMethod->itemindex() == 1 ? 1 : 0;
  s.fixsigns = d.FixSigns->checked();
  return true;
}

// Both functions hold name by reference, so the pass reads the name the dialog has just written
// and the caller finds it there afterwards.
bool runeigenvectorcentrality(std::string& name) {
  return repeatdialogrun([&] { return geteigenvectorparams(name); },
                         [&] { return eigenvectorpass(name, eigenvectoroptions()); });
}

}  // namespace vt
