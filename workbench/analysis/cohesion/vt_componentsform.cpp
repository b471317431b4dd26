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
  FilesGroup = add<tgroupbox>("FilesGroup", "Files");
  FilesGroup->setflow(tflow::grid, 2);
  InputFn = labeledrow(*FilesGroup, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  PartFn = labeledrow(*FilesGroup, "(Output) Partition vector:", "PartFn", "PartFnBrowse", PartFnBrowse,
                      browsekind::datasetout);
  Method = add<tradiogroup>("Method",
                            "For directed data:", std::vector<std::string>{"Weak Components", "Strong Components"}, 0);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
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
