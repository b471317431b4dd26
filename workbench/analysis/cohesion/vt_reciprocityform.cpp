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
  GroupBox1 = add<tgroupbox>("GroupBox1", "Parameters");
  GroupBox1->setflow(tflow::grid, 3);
  Label1 = GroupBox1->add<tlabel>("Label1", "Input dataset:");
  InputFn = GroupBox1->add<tedit>("InputFn");
  Label1->setfocuscontrol(InputFn);
  inputfnspeedbutton = GroupBox1->add<tbutton>("inputfnspeedbutton", "...");
  Label2 = GroupBox1->add<tlabel>("Label2", "Row partition/blocking (if any):");
  RowP = GroupBox1->add<tedit>("RowP");
  Label2->setfocuscontrol(RowP);
  RowSpeedButton = GroupBox1->add<tbutton>("RowSpeedButton", "...");
  Label3 = GroupBox1->add<tlabel>("Label3", "Col partition/blocking (if any):");
  ColP = GroupBox1->add<tedit>("ColP");
  Label3->setfocuscontrol(ColP);
  ColumnSpeedButton = GroupBox1->add<tbutton>("ColumnSpeedButton", "...");
  Label4 = GroupBox1->add<tlabel>("Label4", "Method:");
  pMethod =
      GroupBox1->add<tcombobox>("pMethod", tcombostyle::dropdownlist,
                                std::vector<std::string>(std::begin(reciprocitymethods), std::end(reciprocitymethods)));
  pMethod->setitemindex(2);
  Label4->setfocuscontrol(pMethod);
  GroupBox1->add<tlabel>("Spacer1", "");
  Label5 = GroupBox1->add<tlabel>("Label5", "Utilize diagonal values?");
  Diagonal = GroupBox1->add<tcombobox>("Diagonal", tcombostyle::dropdownlist, std::vector<std::string>{"No", "Yes"});
  Diagonal->setitemindex(0);
  Label5->setfocuscontrol(Diagonal);
  GroupBox1->add<tlabel>("Spacer2", "");
  Label6 = GroupBox1->add<tlabel>("Label6", "Output node dataset:");
  sfn = GroupBox1->add<tedit>("sfn", "NodeReciprocity");
  Label6->setfocuscontrol(sfn);
  SpeedButton2 = GroupBox1->add<tbutton>("SpeedButton2", "...");
  Label7 = GroupBox1->add<tlabel>("Label7", "Output group dataset:");
  outputfn = GroupBox1->add<tedit>("outputfn", "GroupReciprocity");
  Label7->setfocuscontrol(outputfn);
  SpeedButton1 = GroupBox1->add<tbutton>("SpeedButton1", "...");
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
