/*
 * Collects and checks the input for a clumpiness run, then starts it. The constructor builds the
 * controls with their default counts and connects the events; a change of the input name proposes
 * an output name. OkBtnClick copies the boxes into a fresh settings record, tests them against the
 * dataset's header and calls rundenvar only when every check has passed.
 */
#include "workbench/analysis/cohesion/vt_denvarform.h"

#include <cmath>

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TDenVar::TDenVar() : tform("TDenVar", " Denvar Measure of Network Clumpiness") {
  InputFilesGroup = add<tgroupbox>("InputFilesGroup", "Input Files");
  InputFilesGroup->setflow(tflow::grid, 2);
  InputFn = labeledrow(*InputFilesGroup, "Network Dataset:", "InputFn", "inputfnspeedbutton", inputfnspeedbutton,
                       browsekind::datasetin);
  OutputFn = labeledfilerow(*InputFilesGroup, "Output results:", "OutputFn", "OutputFnBrowse", OutputFnBrowse);
  outputnamebox(*OutputFn);
  OptionsGroup = add<tgroupbox>("OptionsGroup", "Options");
  GridSize = OptionsGroup->add<tlabelededit>("GridSize", "Grid size:");
  GridSize->settext("5");
  NumSamples = OptionsGroup->add<tlabelededit>("NumSamples", "Number of Samples:");
  NumSamples->settext("1000");
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  OkBtn = addokbutton(*this, "&OK", "OkBtn");
  CancelBtn = addcancelbutton(*this, "&Cancel");
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  OkBtn->onclick = [this] { OkBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4350); };
}

// Runs at each change of the input box, so an output name typed earlier is overwritten.
void TDenVar::InputFnChange() { OutputFn->settext(barename(InputFn->text()) + "-denvar"); }

void TDenVar::OkBtnClick() {
  // Resetting modalresult is what keeps the form open after the message.
  auto refuse = [this](const std::string& text) {
    sys::messagebox(sys::msgkind::error, text);
    modalresult = mrnone;
  };
  denvarsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  // The second box is read only if the first was accepted, so one bad entry is reported at a time.
  if (!readwholebox(*this, *GridSize, s.gridsize, 2, maxdssize) || !readwholebox(*this, *NumSamples, s.samples, 1))
    return;
  // Only the header is read, to learn the network's size; it is closed again before rundenvar
  // opens the same dataset.
  tsmatds h;
  if (!dsexists(s.inputfn) || !h.loadhdr(s.inputfn)) return refuse("ERROR: Dataset " + s.inputfn + " cannot be read.");
  h.ds.closeall();
  // Both dimensions limit the grid: a matrix of 10 rows and 8 columns admits at most 8, the number
  // the message shows.
  if (s.gridsize < 2 || s.gridsize > h.nr || s.gridsize > h.nc)
    return refuse("ERROR: The grid size must lie between 2 and the number of nodes (" +
                  std::to_string(std::min(h.nr, h.nc)) + ").");
  if (!checknamegiven(*this, *OutputFn, "output dataset")) return;
  rundenvar(s);
}

TDenVar& denvarform() { return keptform<TDenVar>(); }

}  // namespace vt
