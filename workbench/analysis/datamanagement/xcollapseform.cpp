#include "workbench/analysis/datamanagement/xcollapseform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TCollapseDlg::TCollapseDlg() : tform("TCollapseDlg", "Collapse") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "", boxwidth::natural);
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                      boxwidth::natural);
  AggMethod = comborow(*g, {"AggMethodLabel", "Aggregating operation:", rowend::skip}, "AggMethod",
                       tcombostyle::dropdown, {"Sum", "Average", "Maximum", "Minimum"});
  Diagonal = comborow(*g, {"DiagonalLabel", "(For square mats.)  Include diagonal values?", rowend::skip}, "Diagonal",
                      tcombostyle::dropdown, {"No", "Yes"});
  add<tlabel>("InputLabel", "Enter instructions for collapsing:");
  Input = add<tmemo>("Input");
  int help = 0;
  for (const char* line :
       {"In the space above, please indicate which rows and/or columns to collapse",
        "together. E.g. to collapse rows 1,3 and 4 into a single row, type: ROWS 1 3 4",
        "To collapse columns 1 and 2 and, separately, columns 3 4 and 5 type:", "COLS 1 2", "COLS 3 TO 5",
        "To simultaneously collapse rows and columns use the keywords NODES:", "NODES 1 to 3", "NODES 4 to 6"})
    add<tlabel>("Help" + std::to_string(++help), line);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TCollapseDlg::OKBtnClick() {
  if (collapsemethodof(AggMethod->text()) != 0) return;
  // Blocks left at their cleared values would pass for a result.
  showerror("Aggregating operation not recognised: " + AggMethod->text());
  modalresult = mrnone;
}

namespace {

bool askcollapse() {
  collapsesettings& s = collapsecommandsettings();
  TCollapseDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.Output->settext(s.outputfn);
  d.AggMethod->settext(collapsemethodname(s.method));
  d.Diagonal->settext(s.diagonal ? "Yes" : "No");
  d.Input->setlines(s.instructions);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.method = collapsemethodof(d.AggMethod->text());
  bool diag = false;
  strtobool(d.Diagonal->text(), diag, true, false);
  s.diagonal = diag;
  s.instructions = d.Input->lines();
  return true;
}

}  // namespace

std::string runcollapse(const std::string& name) {
  collapsesettings& s = collapsecommandsettings();
  if (!name.empty()) s.inputfn = name;
  return repeatdialogrun([] { return askcollapse(); }, [&s] { return collapsedataset(s); }) ? s.inputfn : std::string();
}

}  // namespace vt
