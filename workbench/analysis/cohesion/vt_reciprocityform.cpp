#include "workbench/analysis/cohesion/vt_reciprocityform.h"

#include <algorithm>
#include <cstdio>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/analysis/cohesion/vt_cohesionpartition.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

Treciprocitydlg::Treciprocitydlg() : tform("Treciprocitydlg", " Reciprocity") {
  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  ParametersGroup->setflow(tflow::grid, 3);
  InputFnLabel = ParametersGroup->add<tlabel>("InputFnLabel", "Input dataset:");
  InputFn = ParametersGroup->add<tedit>("InputFn");
  InputFnLabel->setfocuscontrol(InputFn);
  inputfnspeedbutton = ParametersGroup->add<tbutton>("inputfnspeedbutton", "...");
  RowPLabel = ParametersGroup->add<tlabel>("RowPLabel", "Row partition/blocking (if any):");
  RowP = ParametersGroup->add<tedit>("RowP");
  RowPLabel->setfocuscontrol(RowP);
  RowSpeedButton = ParametersGroup->add<tbutton>("RowSpeedButton", "...");
  ColPLabel = ParametersGroup->add<tlabel>("ColPLabel", "Col partition/blocking (if any):");
  ColP = ParametersGroup->add<tedit>("ColP");
  ColPLabel->setfocuscontrol(ColP);
  ColumnSpeedButton = ParametersGroup->add<tbutton>("ColumnSpeedButton", "...");
  pMethodLabel = ParametersGroup->add<tlabel>("pMethodLabel", "Method:");
  pMethod = ParametersGroup->add<tcombobox>(
      "pMethod", tcombostyle::dropdownlist,
      std::vector<std::string>(std::begin(reciprocitymethods), std::end(reciprocitymethods)));
  pMethod->setitemindex(2);
  pMethodLabel->setfocuscontrol(pMethod);
  ParametersGroup->add<tlabel>("Spacer1", "");
  DiagonalLabel = ParametersGroup->add<tlabel>("DiagonalLabel", "Utilize diagonal values?");
  Diagonal =
      ParametersGroup->add<tcombobox>("Diagonal", tcombostyle::dropdownlist, std::vector<std::string>{"No", "Yes"});
  Diagonal->setitemindex(0);
  DiagonalLabel->setfocuscontrol(Diagonal);
  ParametersGroup->add<tlabel>("Spacer2", "");
  sfnLabel = ParametersGroup->add<tlabel>("sfnLabel", "Output node dataset:");
  sfn = ParametersGroup->add<tedit>("sfn", "NodeReciprocity");
  sfnLabel->setfocuscontrol(sfn);
  SpeedButton2 = ParametersGroup->add<tbutton>("SpeedButton2", "...");
  outputfnLabel = ParametersGroup->add<tlabel>("outputfnLabel", "Output group dataset:");
  outputfn = ParametersGroup->add<tedit>("outputfn", "GroupReciprocity");
  outputfnLabel->setfocuscontrol(outputfn);
  SpeedButton1 = ParametersGroup->add<tbutton>("SpeedButton1", "...");
  widennamebox(*InputFn);
  widennamebox(*RowP);
  widennamebox(*ColP);
  widennamebox(*sfn);
  widennamebox(*outputfn);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  onactivate = [this] { FormActivate(); };
  RowP->onchange = [this] { ColP->settext(RowP->text()); };
  wirebrowsebutton(*InputFn, *inputfnspeedbutton, browsekind::datasetin);
  // A chosen dataset becomes its first column, quoted.
  auto browsepartition = [](tedit& box) {
    const std::string before = box.text();
    browsedatasetin(box);
    if (box.text() != before) box.settext("\"" + box.text() + "\" COL 1");
  };
  RowSpeedButton->onclick = [this, browsepartition] { browsepartition(*RowP); };
  ColumnSpeedButton->onclick = [this, browsepartition] { browsepartition(*ColP); };
  wirebrowsebutton(*sfn, *SpeedButton2, browsekind::datasetout);
  wirebrowsebutton(*outputfn, *SpeedButton1, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4345); };
}

void Treciprocitydlg::FormActivate() {
  if (pMethod->itemindex() < 0) pMethod->setitemindex(2);
}

reciprocitysettings Treciprocitydlg::settings() const {
  reciprocitysettings s;
  s.inputfn = InputFn->text();
  s.rowp = RowP->text();
  s.colp = ColP->text();
  s.method = std::max(pMethod->itemindex(), 0);
  s.diagonal = Diagonal->itemindex() == 1;
  s.sfn = sfn->text();
  s.outputfn = outputfn->text();
  return s;
}

void Treciprocitydlg::OKBtnClick() {
  if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *sfn, "output dataset") ||
      !checknamegiven(*this, *outputfn, "output dataset"))
    return;
  runreciprocity(settings());
}

Treciprocitydlg& reciprocityform() { return keptform<Treciprocitydlg>(); }

}  // namespace vt
