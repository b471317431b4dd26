#include "workbench/analysis/datamanagement/vt_nodesetsform.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TSelectDlg::TSelectDlg() : tform("TSelectDlg", "Create Node Sets") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  Argument1 = filerow(*g, "Variable 1:", "Argument1", "Argument1Btn", Argument1Btn, "Browse files");
  Argument1->sethint("Enter <dataset> <dimension> <number>, e.g. attributes COL 3");
  Argument2 = filerow(*g, "Variable 2:", "Argument2", "Argument2Btn", Argument2Btn, "Browse files");
  Argument2->sethint("Either enter <dataset> <dimension> <number> or enter a value (e.g., 52.5)");
  SMethod =
      comborow(*g, "Relational operator:", "SMethod", tcombostyle::dropdown, {"LT", "LE", "EQ", "NEQ", "GE", "GT"});
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  OutputFn->sethint("Enter name of file to contain set of actors that satisfy the criteria.");
  for (auto [box, button] : {std::pair{Argument1, Argument1Btn}, std::pair{Argument2, Argument2Btn}}) {
    button->onclick = [box] { browsevectorreference(*box, true, " COL 1"); };
    box->ondblclick = [box] { browsevectorreference(*box, true, " COL 1"); };
  }
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = Argument1;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool asknodesets(const std::string& name) {
  nodesetssettings& s = nodesetscommandsettings();
  TSelectDlg d;
  if (s.variable1.empty() || smartdefaultnames) {
    if (!name.empty()) s.variable1 = name;
  }
  // The boxes hold whole references ("camp COL 2"): shown as typed.
  d.Argument1->settext(s.variable1);
  d.Argument2->settext(s.variable2);
  d.SMethod->setitemindex(std::clamp(s.opindex, 0, 5));
  d.OutputFn->settext(s.outputfn);
  if (!askmodal(d)) return false;
  s.variable1 = d.Argument1->text();
  s.variable2 = d.Argument2->text();
  s.op = d.SMethod->text();
  s.opindex = std::max(d.SMethod->itemindex(), 0);
  s.outputfn = datafolderfn(d.OutputFn->text());
  return true;
}

}  // namespace

std::string runcreatenodesets(const std::string& name) {
  repeatdialogrun([&name] { return asknodesets(name); }, [] { return createnodesets(nodesetscommandsettings()); });
  return name;
}

}  // namespace vt
