#include "workbench/analysis/datamanagement/xattributeform.h"

#include <algorithm>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TAttributeDlg::TAttributeDlg() : tform("TAttributeDlg", "Create Network/Proximity matrix from node attribute data") {
  auto* g = add<tgroupbox>("FilesGroup", "Files");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input Attribute dataset:", "InputFn", "InputBtn", InputBtn, "", boxwidth::natural);
  RowCol = comborow(*g, "Dimension:", "RowCol", tcombostyle::dropdownlist, {"Column", "Row"});
  WhichRowCol = comborow(*g, "Value:", "WhichRowCol", tcombostyle::dropdownlist, {});
  OutputFn = filerow(*g, "Output Measures Dataset:", "OutputFn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  Method =
      add<tradiogroup>("Method", "Method", std::vector<std::string>(attributemethodnames, attributemethodnames + 9));
  Method->setcolumns(2);
  NoteMemo = add<tmemo>("NoteMemo");
  NoteMemo->setlines({"Use \"exact matches\" for ", "categorical data such as ", "Gender or Department"});
  NoteMemo->setenabled(false);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  wiredatasetboxes(*InputFn, *InputBtn, *OutputFn, *OutputBtn);
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TAttributeDlg::filllabels() {
  if (!headerexists(InputFn->text())) return;
  tsmatds h;
  if (!h.loadhdr(InputFn->text())) return;
  const bool row = RowCol->itemindex() == 1;
  std::vector<std::string> items;
  for (std::int32_t k = 1; k <= (row ? h.nr : h.nc); ++k) items.push_back(row ? h.getrowlabel(k) : h.getcollabel(k));
  WhichRowCol->setitems(items);
  if (!items.empty()) WhichRowCol->setitemindex(0);
}

void TAttributeDlg::proposeoutput() { OutputFn->settext(stripext(InputFn->text()) + "-mat"); }

namespace {

bool askattribute() {
  attributesettings& s = attributecommandsettings();
  TAttributeDlg d;
  std::string t;
  if (fullpathnames) t = s.inputfn;
  else showfnedit(t, s.inputfn);
  d.InputFn->settext(t);
  d.RowCol->setitemindex(s.dim == 1 ? 1 : 0);
  d.Method->setitemindex(std::clamp(s.method, 1, 9) - 1);
  d.filllabels();
  if (s.which >= 1 && s.which <= d.WhichRowCol->count()) d.WhichRowCol->setitemindex(s.which - 1);
  d.proposeoutput();
  d.InputFn->onchange = [&d] {
    d.filllabels();
    d.proposeoutput();
  };
  d.RowCol->onchange = [&d] {
    d.filllabels();
    d.proposeoutput();
  };
  d.RowCol->ondblclick = [&d] {
    d.RowCol->setitemindex(d.RowCol->itemindex() == 1 ? 0 : 1);
    d.filllabels();
    d.proposeoutput();
  };
  d.WhichRowCol->onchange = [&d] { d.proposeoutput(); };
  if (!askmodal(d)) return false;
  s.inputfn = stripext(d.InputFn->text());
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.dim = d.RowCol->itemindex() == 1 ? 1 : 0;
  s.method = std::max(d.Method->itemindex(), 0) + 1;
  s.which = d.WhichRowCol->itemindex() + 1;
  s.whichlabel = d.WhichRowCol->text();
  return true;
}

}  // namespace

void runattributetomatrix() {
  if (askattribute()) attributedataset(attributecommandsettings());
}

}  // namespace vt
