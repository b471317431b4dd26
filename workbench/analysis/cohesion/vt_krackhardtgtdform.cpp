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
  GroupBox1 = add<tgroupbox>("GroupBox1", "Parameters");
  GroupBox1->setflow(tflow::grid, 3);
  Label1 = GroupBox1->add<tlabel>("Label1", "Input dataset:");
  InputFn = GroupBox1->add<tedit>("InputFn");
  Label1->setfocuscontrol(InputFn);
  inputfnspeedbutton = GroupBox1->add<tbutton>("inputfnspeedbutton", "...");
  Label2 = GroupBox1->add<tlabel>("Label2", "Output dataset:");
  outputfn = GroupBox1->add<tedit>("outputfn", "GTD");
  Label2->setfocuscontrol(outputfn);
  SpeedButton1 = GroupBox1->add<tbutton>("SpeedButton1", "...");
  Label3 = GroupBox1->add<tlabel>("Label3", "Measures:");
  CheckListBox1 = GroupBox1->add<tlistbox>(
      "CheckListBox1", std::vector<std::string>(std::begin(gtdmeasureitems), std::end(gtdmeasureitems)));
  CheckListBox1->setmultiselect(true);
  for (int i = 0; i < 4; ++i) CheckListBox1->setselected(i, true);
  Label3->setfocuscontrol(CheckListBox1);
  widennamebox(*InputFn);
  widennamebox(*outputfn);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  wirebrowsebutton(*InputFn, *inputfnspeedbutton, browsekind::datasetin);
  wirebrowsebutton(*outputfn, *SpeedButton1, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4385); };
}

void Tkrackhardtgtddlg::InputFnChange() { outputfn->settext(barename(InputFn->text()) + "-GTD"); }

gtdsettings Tkrackhardtgtddlg::settings() const {
  gtdsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = outputfn->text();
  for (int i = 0; i < 4; ++i) s.measure[i] = CheckListBox1->selected(i);
  return s;
}

void Tkrackhardtgtddlg::OKBtnClick() {
  if (!dsexists(InputFn->text())) {
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *outputfn, "output dataset")) return;
  runkrackgtd(settings());
}

Tkrackhardtgtddlg& krackhardtgtdform() { return keptform<Tkrackhardtgtddlg>(); }

}  // namespace vt
