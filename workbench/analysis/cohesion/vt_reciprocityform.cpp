/*
 * Puts the reciprocity parameters on a form and turns them into a call of runreciprocity. The
 * constructor builds the rows, presets the choices and wires the events; from then on the controls
 * themselves hold the state. On OK the required names are checked, settings() copies the controls
 * into a plain struct, and the computation receives that struct rather than the form.
 */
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
  tcontainer& g = *ParametersGroup;
  InputFn = filerow(g, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "inputfnspeedbutton",
                    inputfnspeedbutton, "");
  RowP = filerow(g, {"RowPLabel", "Row partition/blocking (if any):", {}, &RowPLabel}, "RowP", "RowSpeedButton",
                 RowSpeedButton, "");
  ColP = filerow(g, {"ColPLabel", "Col partition/blocking (if any):", {}, &ColPLabel}, "ColP", "ColumnSpeedButton",
                 ColumnSpeedButton, "");
  pMethod = comborow(g, {"pMethodLabel", "Method:", "Spacer1", &pMethodLabel}, "pMethod", tcombostyle::dropdownlist,
                     std::vector<std::string>(std::begin(reciprocitymethods), std::end(reciprocitymethods)));
  // The same index is the fallback in FormActivate, and settings() passes it on as the method
  // number, so a reordering of reciprocitymethods has to be followed in both places.
  pMethod->setitemindex(2);
  Diagonal = comborow(g, {"DiagonalLabel", "Utilize diagonal values?", "Spacer2", &DiagonalLabel}, "Diagonal",
                      tcombostyle::dropdownlist, {"No", "Yes"});
  Diagonal->setitemindex(0);
  sfn = filerow(g, {"sfnLabel", "Output node dataset:", {}, &sfnLabel}, "sfn", "SpeedButton2", SpeedButton2, "");
  sfn->settext("NodeReciprocity");
  outputfn = filerow(g, {"outputfnLabel", "Output group dataset:", {}, &outputfnLabel}, "outputfn", "SpeedButton1",
                     SpeedButton1, "");
  outputfn->settext("GroupReciprocity");
  addokcancelhelp(*this);
  activecontrol = InputFn;

  onactivate = [this] { FormActivate(); };
  // The copy goes one way: a change of the row box overwrites the column box, but not the reverse.
  // A different column partition therefore has to be entered after the row partition.
  RowP->onchange = [this] { ColP->settext(RowP->text()); };
  wirebrowsebutton(*InputFn, *inputfnspeedbutton, browsekind::datasetin);
  // A chosen dataset becomes its first column, quoted.
  auto browsepartition = [](tedit& box) {
    // The old text is kept to tell whether the browse changed anything. An unchanged box is left
    // alone; otherwise an entry such as "attr" COL 1 would be wrapped in quotes and given a second
    // COL 1.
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
  // A negative index means that no item is selected; an earlier choice survives a new activation.
  if (pMethod->itemindex() < 0) pMethod->setitemindex(2);
}

reciprocitysettings Treciprocitydlg::settings() const {
  reciprocitysettings s;
  s.inputfn = InputFn->text();
  s.rowp = RowP->text();
  s.colp = ColP->text();
  // The clamp turns "nothing selected" (-1) into 0, so the method number handed on is never
  // negative.
  s.method = std::max(pMethod->itemindex(), 0);
  s.diagonal = Diagonal->itemindex() == 1;
  s.sfn = sfn->text();
  s.outputfn = outputfn->text();
  return s;
}

void Treciprocitydlg::OKBtnClick() {
  // The checks stop at the first one that fails. The two partition boxes are not checked because
  // they may stay empty.
  if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *sfn, "output dataset") ||
      !checknamegiven(*this, *outputfn, "output dataset"))
    return;
  runreciprocity(settings());
}

Treciprocitydlg& reciprocityform() { return keptform<Treciprocitydlg>(); }

}  // namespace vt
