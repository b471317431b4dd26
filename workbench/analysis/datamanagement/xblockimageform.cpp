#include "workbench/analysis/datamanagement/xblockimageform.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TBlockImageDlg::TBlockImageDlg() : tform("TBlockImageDlg", "Block Image") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  RowB = filerow(*g, "Row partition/blocking (if any):", "RowB", "RowBBtn", RowBBtn, "", boxwidth::natural);
  RowB->sethint("Enter block # for each row, or give <Partition dataset> <partition #>");
  ColB = filerow(*g, "Column partition/blocking (if any):", "ColB", "ColBBtn", ColBBtn, "", boxwidth::natural);
  ColB->sethint("Enter block # for each col, or give <Partition dataset> <partition #>");
  Method = comborow(*g, {"MethodLabel", "Method:", rowend::skip}, "Method", tcombostyle::dropdown,
                    std::vector<std::string>{"Average", "Sum", "Maximum", "Minimum", "Std Dev", "SSQ"});
  Diagonals = comborow(*g, {"DiagonalsLabel", "Utilize diagonal values:", rowend::skip}, "Diagonals",
                       tcombostyle::dropdown, std::vector<std::string>{"Yes", "No"});
  RedDs = filerow(*g, "(Output) Reduced image dataset:", "RedDs", "RedDsBtn", RedDsBtn, "", boxwidth::natural);
  PreDs = filerow(*g, "(Output) Pre-image dataset:", "PreDs", "PreDsBtn", PreDsBtn, "", boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  wirebrowsebutton(*RedDs, *RedDsBtn, browsekind::datasetout);
  wirebrowsebutton(*PreDs, *PreDsBtn, browsekind::datasetout);
  RowB->onchange = [this] { ColB->settext(RowB->text()); };
  RowBBtn->onclick = [this] { browsevectorreference(*RowB, false, " Col 1"); };
  RowB->ondblclick = [this] { browsevectorreference(*RowB, false, " Col 1"); };
  ColBBtn->onclick = [this] { browsevectorreference(*ColB, false, " Col 1"); };
  ColB->ondblclick = [this] { browsevectorreference(*ColB, false, " Col 1"); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TBlockImageDlg::OKBtnClick() {
  if (blockmethodof(Method->text()) != 0) return;
  // No method would leave every block at its cleared value.
  showerror("Method not recognised: " + Method->text());
  modalresult = mrnone;
}

namespace {

std::string blockshown(const std::string& name) {
  std::string t;
  showfnedit(t, name);
  return t;
}

bool askblockimage() {
  blockimagesettings& s = blockimagecommandsettings();
  TBlockImageDlg d;
  d.InputFn->settext(blockshown(s.inputfn));
  d.RowB->settext(s.rowpart);
  d.ColB->settext(s.colpart);
  d.Method->settext(blockmethodname(s.method));
  d.Diagonals->settext(s.diagonal ? "YES" : "NO");
  d.RedDs->settext(blockshown(s.reducedfn));
  d.PreDs->settext(blockshown(s.prefn));
  if (!askmodal(d)) return false;
  s.method = blockmethodof(d.Method->text());
  bool diag = false;
  strtobool(d.Diagonals->text(), diag, true, false);
  s.diagonal = diag;
  s.inputfn = d.InputFn->text();
  s.rowpart = d.RowB->text();
  s.colpart = d.ColB->text();
  s.reducedfn = datafolderfn(d.RedDs->text());
  s.prefn = datafolderfn(d.PreDs->text());
  return true;
}

}  // namespace

void runblock() {
  repeatdialogrun([] { return askblockimage(); }, [] { return blockimagedataset(blockimagecommandsettings()); });
}

}  // namespace vt
