#include "workbench/analysis/cohesion/vt_componentsform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utimatds.h"
#include "kernels/stats/utfreq.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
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

TbComponents::TbComponents() : tform("TbComponents", "  Components") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Files");
  GroupBox1->setflow(tflow::grid, 2);
  InputFn = GroupBox1->add<tlabelededit>("InputFn", "Input dataset:");
  SpeedButton1 = GroupBox1->add<tbutton>("SpeedButton1", "...");
  PartFn = GroupBox1->add<tlabelededit>("PartFn", "(Output) Partition vector:");
  SpeedButton2 = GroupBox1->add<tbutton>("SpeedButton2", "...");
  widennamebox(*InputFn);
  widennamebox(*PartFn);
  Method = add<tradiogroup>("Method",
                            "For directed data:", std::vector<std::string>{"Weak Components", "Strong Components"}, 0);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  wirebrowsebutton(*InputFn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*PartFn, *SpeedButton2, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4030); };
}

void TbComponents::InputFnChange() { PartFn->settext(stripext(InputFn->text()) + "-comppart"); }

componentssettings TbComponents::settings() const {
  componentssettings s;
  s.inputfn = InputFn->text();
  s.partfn = PartFn->text();
  s.strong = Method->itemindex() == 1;
  return s;
}

void TbComponents::OKBtnClick() {
  if (!datasetexists(InputFn->text(), false)) {
    sys::messagebox(sys::msgkind::information, "Check input filename");
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *PartFn, "output dataset")) return;
  runcomponents(settings());
}

TbComponents& componentsform() { return keptform<TbComponents>(); }

}  // namespace vt
