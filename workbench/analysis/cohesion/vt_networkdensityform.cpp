#include "workbench/analysis/cohesion/vt_networkdensityform.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <sstream>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/usourceblocks.h"
#include "platform/system/parallel.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TNetworkDensity::TNetworkDensity() : tform("TNetworkDensity", " Overall Network Density") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = filerow(*files, {"InputFnLabel", "Network Dataset:", {}, &InputFnLabel}, "InputFn", "inputfnspeedbutton",
                    inputfnspeedbutton, "");
  DensityFn = filerow(*files, {"DensityFnLabel", "Output densities:", {}, &DensityFnLabel}, "DensityFn", "SpeedButton1",
                      SpeedButton1, "");
  DensityFn->settext("-Density");
  OptionsGroup = add<tgroupbox>("OptionsGroup", "Options");
  Diagonal = OptionsGroup->add<tcheckbox>("Diagonal", "Utilize diagonal (reflexive ties)", false);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  onactivate = [this] { FormActivate(); };
  InputFn->onchange = [this] { InputFnChange(); };
  wirebrowsebutton(*InputFn, *inputfnspeedbutton, browsekind::datasetin);
  wirebrowsebutton(*DensityFn, *SpeedButton1, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(3980); };
}

void TNetworkDensity::InputFnChange() { DensityFn->settext(barename(InputFn->text()) + "-density"); }

densitysettings TNetworkDensity::settings() const {
  densitysettings s;
  s.inputfn = InputFn->text();
  s.densityfn = DensityFn->text();
  s.diagonal = Diagonal->checked();
  return s;
}

void TNetworkDensity::OKBtnClick() {
  if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *DensityFn, "output dataset")) return;
  rundensity(settings());
}

TNetworkDensity& networkdensityform() { return keptform<TNetworkDensity>(); }

}  // namespace vt
