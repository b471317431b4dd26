#include "workbench/analysis/centrality/vt_politicalindependenceform.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

constexpr const char* plibetahint = "Disattenuation: Larger absolute values allow long distances to have more effect";

// "Select:" then the column labels of the attribute dataset (when its
// header reads), the first column chosen.
void plifillcolumns(tcombobox& column, const std::string& attribfn) {
  std::vector<std::string> items{"Select:"};
  tsmatds attr;
  if (!attribfn.empty() && headerexists(attribfn) && attr.loadhdr(attribfn))
    for (std::int32_t j = 1; j <= attr.nc; ++j) items.push_back(attr.cdvn.lget(j));
  column.setitems(items);
  column.setitemindex(items.size() > 1 ? 1 : 0);
}

tlabelededit* plinamebox(tcontainer& grid, const char* name, const char* label, const char* text, const char* button,
                         tbutton*& b) {
  tlabelededit* e = grid.add<tlabelededit>(name, label, text);
  widennamebox(*e);
  b = grid.add<tbutton>(button, "...");
  return e;
}

}  // namespace

TCorvathPower::TCorvathPower() : tform("TCorvathPower", " Political Independence (QMZ)") {
  auto* files = add<tgroupbox>("GroupBox1", "Files");
  files->setflow(tflow::grid, 2);
  NetFn = plinamebox(*files, "NetFn", "Weighted Tie Network:", "", "SpeedButton1", SpeedButton1);
  Attribfn = plinamebox(*files, "Attribfn", "Attribute Dataset", "", "SpeedButton2", SpeedButton2);
  ColumnLabel = files->add<tlabel>("ColumnLabel", "Column:");
  Column = files->add<tcombobox>("Column", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  Column->setitemindex(0);
  ColumnLabel->setfocuscontrol(Column);
  OutputFn = plinamebox(*files, "OutputFn", "Output Scores:", "QMZ", "SpeedButton3", SpeedButton3);
  PartialsFn = plinamebox(*files, "PartialsFn", "Output partial scores:", "QMZpartials", "SpeedButton4", SpeedButton4);
  auto* options = add<tgroupbox>("GroupBox2", "Options");
  Attenuation = options->add<tlabelededit>("Attenuation", "Beta:", "-.8");
  Attenuation->sethint(plibetahint);
  Iterations = options->add<tlabelededit>("Iterations", "Max distance:", "");
  Iterations->sethint("Ties farther than max dist are ignored. Leave blank for no limit");
  discount = options->add<tlabelededit>("discount", "Outgroup discount:", ".5");
  xDiscount = options->add<tlabelededit>("xDiscount", "x discount:", "0.95");
  xDiscount->sethint(plibetahint);
  IncludeDiagnostics = options->add<tcheckbox>("IncludeDiagnostics", "Include diagnostics:", false);
  Method =
      add<tradiogroup>("Method", "Method", std::vector<std::string>(std::begin(plimethods), std::end(plimethods)), 2);
  addokcancelhelp(*this);
  activecontrol = NetFn;

  NetFn->onchange = [this] { OutputFn->settext(suffixedname(NetFn->text(), "-QMZ")); };
  Attribfn->onchange = [this] { updatecolumn(); };
  Attribfn->onexit = [this] { updatecolumn(); };
  IncludeDiagnostics->onclick = [this] { PartialsFn->setenabled(IncludeDiagnostics->checked()); };
  onactivate = [this] { PartialsFn->setenabled(IncludeDiagnostics->checked()); };
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*NetFn); };
  SpeedButton2->onclick = [this] { browsedatasetinlabeled(*Attribfn); };
  SpeedButton3->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  SpeedButton4->onclick = [this] { browsedatasetoutlabeled(*PartialsFn); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4205); };
  PartialsFn->setenabled(false);
}

void TCorvathPower::updatecolumn() { plifillcolumns(*Column, Attribfn->text()); }

politicalindependencesettings TCorvathPower::settings() const {
  politicalindependencesettings s;
  s.netfn = NetFn->text();
  s.attribfn = Attribfn->text();
  s.columntext = Column->text();
  s.column = Column->itemindex();
  s.outputfn = OutputFn->text();
  s.partialsfn = PartialsFn->text();
  s.beta = Attenuation->text();
  s.maxdist = Iterations->text();
  s.discount = discount->text();
  s.xdiscount = xDiscount->text();
  s.diagnostics = IncludeDiagnostics->checked();
  s.method = Method->itemindex() + 1;
  return s;
}

void TCorvathPower::OKBtnClick() {
  if (!headerexists(NetFn->text())) {
    modalresult = mrnone;
    return;
  }
  modalresult = runpoliticalindependence(settings()) == plioutcome::keepopen ? mrnone : mrok;
}

TPli2::TPli2() : tform("TPli2", " PLI 2.0") {
  auto* files = add<tgroupbox>("GroupBox1", "Files");
  files->setflow(tflow::grid, 2);
  PosFn = plinamebox(*files, "PosFn", "Positive Tie Network: (may be weighted)", "", "SpeedButton1", SpeedButton1);
  NegFn = plinamebox(*files, "NegFn", "Negative Tie Network: (may be weighted)", "", "SpeedButton5", SpeedButton5);
  Attribfn = plinamebox(*files, "Attribfn", "Attribute Dataset", "", "SpeedButton2", SpeedButton2);
  ColumnLabel = files->add<tlabel>("ColumnLabel", "Column:");
  Column = files->add<tcombobox>("Column", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  Column->setitemindex(0);
  ColumnLabel->setfocuscontrol(Column);
  OutputFn = plinamebox(*files, "OutputFn", "Output Scores:", "QMZ", "SpeedButton3", SpeedButton3);
  PartialsFn = plinamebox(*files, "PartialsFn", "Output partial scores:", "QMZpartials", "SpeedButton4", SpeedButton4);
  auto* options = add<tgroupbox>("GroupBox2", "Options");
  Attenuation = options->add<tlabelededit>("Attenuation", "Alpha:", "-.8");
  Attenuation->sethint(plibetahint);
  Iterations = options->add<tlabelededit>("Iterations", "Max distance:", "");
  Iterations->sethint("Ties farther than max dist are ignored. Leave blank for no limit");
  discount = options->add<tlabelededit>("discount", "Outgroup discount:", ".5");
  IncludeDiagnostics = options->add<tcheckbox>("IncludeDiagnostics", "Include diagnostics:", true);
  Method = add<tradiogroup>("Method", "Method", std::vector<std::string>{"Points"}, 0);
  addokcancelhelp(*this);
  activecontrol = PosFn;

  PosFn->onchange = [this] { OutputFn->settext(suffixedname(PosFn->text(), "-QMZ")); };
  NegFn->onchange = [this] { OutputFn->settext(suffixedname(PosFn->text(), "-QMZ")); };
  Attribfn->onchange = [this] { updatecolumn(); };
  Attribfn->onexit = [this] { updatecolumn(); };
  IncludeDiagnostics->onclick = [this] { PartialsFn->setenabled(IncludeDiagnostics->checked()); };
  onactivate = [this] { PartialsFn->setenabled(IncludeDiagnostics->checked()); };
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*PosFn); };
  SpeedButton5->onclick = [this] { browsedatasetinlabeled(*NegFn); };
  SpeedButton2->onclick = [this] { browsedatasetinlabeled(*Attribfn); };
  SpeedButton3->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  SpeedButton4->onclick = [this] { browsedatasetoutlabeled(*PartialsFn); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4205); };
}

void TPli2::updatecolumn() { plifillcolumns(*Column, Attribfn->text()); }

politicalindependencesettings TPli2::settings() const {
  politicalindependencesettings s;
  s.netfn = PosFn->text();
  s.negfn = NegFn->text();
  s.attribfn = Attribfn->text();
  s.columntext = Column->text();
  s.column = Column->itemindex();
  s.outputfn = OutputFn->text();
  s.partialsfn = PartialsFn->text();
  s.beta = Attenuation->text();
  s.maxdist = Iterations->text();
  s.discount = discount->text();
  s.diagnostics = IncludeDiagnostics->checked();
  s.method = 1;
  return s;
}

void TPli2::OKBtnClick() {
  if (!headerexists(PosFn->text())) {
    modalresult = mrnone;
    return;
  }
  modalresult = runpli2(settings()) == plioutcome::keepopen ? mrnone : mrok;
}

Tqmzpower::Tqmzpower() : tform("Tqmzpower", " QMZ Power") {
  auto* files = add<tgroupbox>("GroupBox1", "Files");
  NetFn = files->add<tlabelededit>("NetFn", "Weighted Tie Network:", "");
  GroupFn = files->add<tlabelededit>("GroupFn", "Grouping Dataset", "");
  Column = files->add<tcombobox>("Column", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  Column->setitemindex(0);
  OutputFn = files->add<tlabelededit>("OutputFn", "Output Scores:", "QMZ");
  auto* link = add<tgroupbox>("GroupBox2", "Link");
  Ingroup = link->add<tlabelededit>("Ingroup", "Ingroup|Out:", "");
  Distance = link->add<tlabelededit>("Distance", "Distance:", "");
  PosNeg = link->add<tlabelededit>("PosNeg", "Pos|Neg:", "");
  addokcancelhelp(*this);
  GroupFn->onchange = [this] { plifillcolumns(*Column, GroupFn->text()); };
  OKBtn->onclick = [this] { run(); };
}

bool Tqmzpower::run() {
  politicalindependencesettings s;
  s.netfn = NetFn->text();
  s.attribfn = GroupFn->text();
  s.columntext = Column->text();
  s.outputfn = OutputFn->text();
  return runqmzpower(s);
}

TCorvathPower& corvathpowerform() { return keptform<TCorvathPower>(); }
TPli2& pli2form() { return keptform<TPli2>(); }
Tqmzpower& qmzpowerform() { return keptform<Tqmzpower>(); }

}  // namespace vt
