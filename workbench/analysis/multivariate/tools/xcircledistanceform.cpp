#include "workbench/analysis/multivariate/tools/xcircledistanceform.h"

#include <string>
#include <vector>

#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

Tcircledistancedlg::Tcircledistancedlg() : tform("Tcircledistancedlg", "Spherical Distances from GIS/GPS Coordinates") {
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 3);
  Inputfn =
      datasetrow(*ParametersGroup, "Input dataset:", "Inputfn", "SpeedButton3", SpeedButton3, browsekind::datasetin);
  Outputfn =
      datasetrow(*ParametersGroup, "Output dataset:", "Outputfn", "SpeedButton4", SpeedButton4, browsekind::datasetout);
  Outputfn->settext("Circle_Distances");
  DataFormatGroup = add<tgroupbox>("DataFormatGroup", "Data format:");
  RadiansBtn = DataFormatGroup->add<tradiobutton>("RadiansBtn", "Radians", true);
  DegreesBtn = DataFormatGroup->add<tradiobutton>("DegreesBtn", "Degrees");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = Inputfn;
  OKBtn->onclick = [this] {
    OKBtnClick();
    modalresult = mrok;
  };
  HelpBtn->onclick = [] { showhelpcontext(3085); };
}

void Tcircledistancedlg::OKBtnClick() {
  runsphericaldistances(Inputfn->text(), Outputfn->text(), RadiansBtn->checked());
}

Tcircledistancedlg& circledistancedlg() { return keptform<Tcircledistancedlg>(); }

}  // namespace vt
