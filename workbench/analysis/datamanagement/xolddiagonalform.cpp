#include "workbench/analysis/datamanagement/xolddiagonalform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TDiagonalDlg::TDiagonalDlg() : tform("TDiagonalDlg", "Diagonal") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  NewVal = plainrow(*g, {"NewValLabel", "New diagonal value(s):", rowend::skip}, "NewVal");
  OutputM = filerow(*g, "(Output) Changed Matrix:", "OutputM", "OutputMBtn", OutputMBtn, "", boxwidth::natural);
  OutputD = filerow(*g, "(Output) Diagonal Dataset:", "OutputD", "OutputDBtn", OutputDBtn, "", boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  wirebrowsebutton(*OutputM, *OutputMBtn, browsekind::datasetout);
  wirebrowsebutton(*OutputD, *OutputDBtn, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool askolddiagonal() {
  olddiagonalsettings& s = olddiagonalcommandsettings();
  TDiagonalDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputm);
  d.InputFn->settext(t);
  d.NewVal->settext(s.newvalues);
  d.OutputM->settext(s.outputm);
  d.OutputD->settext(s.outputd);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.outputm = datafolderfn(d.OutputM->text());
  s.outputd = datafolderfn(d.OutputD->text());
  s.newvalues = d.NewVal->text();
  return true;
}

}  // namespace

std::string runolddiagonal(const std::string& name) {
  olddiagonalsettings& s = olddiagonalcommandsettings();
  if (!name.empty()) s.inputfn = name;
  return repeatdialogrun([] { return askolddiagonal(); }, [&s] { return olddiagonaldataset(s); }) ? s.inputfn
                                                                                                  : std::string();
}

}  // namespace vt
