/*
 * Builds the dialog for the GTD measures and passes its answers to runkrackgtd. The constructor
 * creates the file rows and a check list with the four measures ticked, then wires the handlers
 * and browse buttons. OK goes on only when the input dataset exists and an output name is given.
 */
#include "workbench/analysis/cohesion/vt_krackhardtgtdform.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

Tkrackhardtgtddlg::Tkrackhardtgtddlg() : tform("Tkrackhardtgtddlg", "Krackhardt GTD Measures") {
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 3);
  InputFn = filerow(*ParametersGroup, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn",
                    "inputfnspeedbutton", inputfnspeedbutton, "");
  outputfn = filerow(*ParametersGroup, {"outputfnLabel", "Output dataset:", {}, &outputfnLabel}, "outputfn",
                     "SpeedButton1", SpeedButton1, "");
  // A starting name, replaced as soon as the input name changes.
  outputfn->settext("GTD");
  CheckListBox1 =
      listrow(*ParametersGroup, {"MeasuresLabel", "Measures:", rowend::none, &MeasuresLabel}, "CheckListBox1",
              std::vector<std::string>(std::begin(gtdmeasureitems), std::end(gtdmeasureitems)));
  // The items are numbered from 0, in the order of gtdmeasureitems.
  for (int i = 0; i < 4; ++i) CheckListBox1->setselected(i, true);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  wirebrowsebutton(*InputFn, *inputfnspeedbutton, browsekind::datasetin);
  wirebrowsebutton(*outputfn, *SpeedButton1, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4385); };
}

// Replaces whatever output name stands there, a typed one included.
void Tkrackhardtgtddlg::InputFnChange() { outputfn->settext(barename(InputFn->text()) + "-GTD"); }

gtdsettings Tkrackhardtgtddlg::settings() const {
  gtdsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = outputfn->text();
  // Item i becomes measure[i], the flag that later decides whether row i + 1 of the result gets
  // its value.
  for (int i = 0; i < 4; ++i) s.measure[i] = CheckListBox1->selected(i);
  return s;
}

void Tkrackhardtgtddlg::OKBtnClick() {
  if (!dsexists(InputFn->text())) {
    // Resets the button's answer, so a wrong input name does not count as an accepted dialog and
    // nothing is run.
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *outputfn, "output dataset")) return;
  runkrackgtd(settings());
}

Tkrackhardtgtddlg& krackhardtgtdform() { return keptform<Tkrackhardtgtddlg>(); }

}  // namespace vt
