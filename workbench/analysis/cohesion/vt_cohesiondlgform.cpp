#include "workbench/analysis/cohesion/vt_cohesiondlgform.h"

#include <algorithm>
#include <cmath>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelistds.h"
#include "textio/utlogfile.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TCohesionDlg::TCohesionDlg() : tform("TCohesionDlg", "  Network-level Cohesion Measures") {
  FilesGroup = add<tgroupbox>("FilesGroup", "Files:");
  FilesGroup->setflow(tflow::grid, 2);
  InputFn = labeledrow(*FilesGroup, "Input Dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputFn =
      labeledrow(*FilesGroup, "Output Dataset:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  OptionsGroup = add<tgroupbox>("OptionsGroup", "Options");
  IgnoreDirection = OptionsGroup->add<tcheckbox>("IgnoreDirection", "Ignore direction of ties", false);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4050); };
}

void TCohesionDlg::InputFnChange() { OutputFn->settext(stripext(InputFn->text()) + "-coh"); }

cohesionsettings TCohesionDlg::settings() const {
  cohesionsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.ignoredirection = IgnoreDirection->checked();
  return s;
}

void TCohesionDlg::OKBtnClick() {
  if (!datasetexists(InputFn->text(), false)) {
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *OutputFn, "output dataset")) return;
  runcohesion(settings());
}

TCohesionDlg& cohesiondlgform() { return keptform<TCohesionDlg>(); }

}  // namespace vt
