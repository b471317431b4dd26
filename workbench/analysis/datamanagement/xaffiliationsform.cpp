#include "workbench/analysis/datamanagement/xaffiliationsform.h"

#include <algorithm>
#include <cctype>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TOldAffiliationsDlg::TOldAffiliationsDlg()
    : tform("TOldAffiliationsDlg", "Affiliations (convert 2-mode data to 1-mode)") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  InputFn->sethint("Enter input filename or double click to browse.");
  Mode = comborow(*g, "Which mode:", "Mode", tcombostyle::dropdownlist, {"Row", "Column"});
  pmethod = comborow(*g, "Method:", "pmethod", tcombostyle::dropdownlist,
                     {"Cross-Products (co-occurrence)", "Minimums (for valued data)"});
  NormFn = comborow(*g, "Normalization:", "NormFn", tcombostyle::dropdown, {"None", "Bonacich '72", "Minimum size"});
  OutputFn = filerow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  wiredatasetboxes(*InputFn, *InputBtn, *OutputFn, *OutputBtn);
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TOldAffiliationsDlg::proposeoutput() {
  OutputFn->settext(stripext(InputFn->text()) + (Mode->itemindex() == 1 ? "-ColAff" : "-RowAff"));
}

namespace {

bool askaffiliations() {
  affiliationsettings& s = affiliationcommandsettings();
  TOldAffiliationsDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  showfnedit(t, s.outputfn);
  d.OutputFn->settext(t);
  d.Mode->setitemindex(s.mode == 1 ? 1 : 0);
  d.pmethod->setitemindex(s.method == 1 ? 1 : 0);
  d.NormFn->settext(d.NormFn->items()[static_cast<std::size_t>(std::clamp(s.norm, 1, 3) - 1)]);
  d.InputFn->onchange = [&d] { d.proposeoutput(); };
  d.Mode->onchange = [&d] { d.proposeoutput(); };
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.method = d.pmethod->itemindex() == 1 ? 1 : 0;
  s.methodtext = d.pmethod->text();
  s.mode = d.Mode->itemindex() == 1 ? 1 : 0;
  const std::string norm = d.NormFn->text();
  const char c = norm.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(norm[0])));
  s.norm = c == 'B' ? 2 : c == 'M' ? 3 : 1;
  return true;
}

}  // namespace

std::string runoldaffiliations() {
  if (!askaffiliations()) return {};
  return affiliationsdataset(affiliationcommandsettings());
}

}  // namespace vt
