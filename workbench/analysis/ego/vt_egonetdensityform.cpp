/*
 * Lays out the egonet density dialog, connects its controls and carries out its run. The
 * constructor builds the rows and handlers, settings copies the controls into an
 * egonetdensitysettings, and run checks the two cut-offs before it passes those settings to
 * runegonetdensity. The command does its own loading, saving and logging, so what is left here is
 * the state of the controls and the report of exceptions.
 */
#include "workbench/analysis/ego/vt_egonetdensityform.h"

#include <exception>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TEgonetDensity::TEgonetDensity() : tform("TEgonetDensity", "  Egonet Density -- with weighted data") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledfilerow(*files, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1);
  OutputFn = labeledfilerow(*files, "Output dataset:", "OutputFn", "SpeedButton2", SpeedButton2);
  EgonetNodesGroup = add<tgroupbox>("EgonetNodesGroup", "Define nodes to be included in egonet");
  EgonetNodesGroup->setflow(tflow::grid, 3);
  // The order matters: settings passes on the position in this list as the operator code.
  const std::vector<std::string> ops{"GT", "GE", "EQ", "LE", "LT"};
  // Builds one row of box, operator and cut-off, and stores the three controls in the members
  // passed by reference. It serves both directions, so their rows behave alike.
  auto testrow = [this, &ops](const char* check, const char* caption, const char* op, const char* cut, tcheckbox*& box,
                              tcombobox*& combo, tedit*& edit) {
    box = EgonetNodesGroup->add<tcheckbox>(check, caption, true);
    combo = EgonetNodesGroup->add<tcombobox>(op, tcombostyle::dropdownlist, ops);
    combo->setitemindex(0);
    edit = EgonetNodesGroup->add<tedit>(cut, "0");
    edit->boxcaption = std::string(caption) + " cut-off:";
    // Changing the operator or the cut-off ticks the box, so that an edited test also takes part
    // in the run. The handlers copy the pointer box, because they fire long after testrow has
    // returned.
    combo->onchange = [box] { box->setchecked(true); };
    edit->onchange = [box] { box->setchecked(true); };
  };
  testrow("Incoming", "Incoming ties", "IncomingOp", "IncomingCut", Incoming, IncomingOp, IncomingCut);
  testrow("Outgoing", "Outgoing ties", "OutgoingOp", "OutgoingCut", Outgoing, OutgoingOp, OutgoingCut);
  ReflexiveGroup = add<tgroupbox>("ReflexiveGroup", "Reflexive ties");
  ExcludeDiagonals = ReflexiveGroup->add<tcheckbox>("ExcludeDiagonals", "Exclude diagonal values", true);
  Progress = add<tprogressbar>("Progress", 100);
  OKBtn = buttons().add<tbutton>("OKBtn", "OK");
  CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "Help");
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*InputFn); };
  SpeedButton2->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  outputnamebox(*OutputFn);
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(2040); };
}

// Replaces whatever the output box holds, so a name typed by hand lasts only until the input
// changes again.
void TEgonetDensity::InputFnChange() { OutputFn->settext(barename(InputFn->text()) + "-egoden"); }

egonetdensitysettings TEgonetDensity::settings() const {
  egonetdensitysettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.incoming = Incoming->checked();
  s.outgoing = Outgoing->checked();
  // A list without a selection reports a negative index. It becomes 0, GT, since the code is later
  // used as an index into the operator names for the log.
  s.incomingop = IncomingOp->itemindex() < 0 ? 0 : IncomingOp->itemindex();
  s.outgoingop = OutgoingOp->itemindex() < 0 ? 0 : OutgoingOp->itemindex();
  s.incomingcut = IncomingCut->text();
  s.outgoingcut = OutgoingCut->text();
  s.excludediagonals = ExcludeDiagonals->checked();
  return s;
}

void TEgonetDensity::run() {
  // Both boxes are checked whether or not their direction is ticked. A refusal returns before the
  // run begins, and the form stays as it is.
  if (!realboxok(*this, *IncomingCut) || !realboxok(*this, *OutgoingCut)) return;
  // Lives until the method ends, so it spans the command and the reporting of a failure.
  formrun running(*this, Progress, CancelBtn);
  try {
    runegonetdensity(settings());
  } catch (const forms::escript&) {
    // Passed on to the caller. This handler has to stand before the general one, which would
    // otherwise report a script exception derived from std::exception as a failure of the command.
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);
  }
}

TEgonetDensity& egonetdensityform() { return keptform<TEgonetDensity>(); }

}  // namespace vt
