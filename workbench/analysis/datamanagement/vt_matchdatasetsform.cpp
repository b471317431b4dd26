#include "workbench/analysis/datamanagement/vt_matchdatasetsform.h"

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TMatchDatafiles::TMatchDatafiles() : tform("TMatchDatafiles", "Match Network and Attribute Datasets") {
  auto* in = add<tgroupbox>("InputGroup", "Input Files:");
  in->setflow(tflow::grid, 3);
  netinfn = datasetrow(*in, "Network Dataset:", "netinfn", "netinBtn", netinBtn, browsekind::datasetin);
  attinfn = datasetrow(*in, "Attribute Dataset (assumes attributes are columns):", "attinfn", "attinBtn", attinBtn,
                       browsekind::datasetin);
  auto* out = add<tgroupbox>("OutputGroup", "Output Files:");
  out->setflow(tflow::grid, 3);
  netoutfn = datasetrow(*out, "Network Dataset:", "netoutfn", "netoutBtn", netoutBtn, browsekind::datasetout);
  attoutfn = datasetrow(*out, "Attribute Dataset", "attoutfn", "attoutBtn", attoutBtn, browsekind::datasetout);
  auto* g = add<tpanel>("MatchPanel");
  g->setflow(tflow::grid, 3);
  Method = comborow(*g, "How to Match:", "Method", tcombostyle::dropdownlist,
                    std::vector<std::string>{"Network dataset", "Attribute dataset", "Intersection", "Union"});
  Method->setitemindex(2);
  Method->setenabled(false);
  MatchDim = comborow(*g, "Dim of network dataset to match:", "MatchDim", tcombostyle::dropdownlist,
                      std::vector<std::string>(matchdimensions, matchdimensions + 3));
  MatchDim->setitemindex(2);
  CaseSensitive = add<tcheckbox>("CaseSensitive", "Case sensitive", true);
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  ProgressBar2 = add<tprogressbar>("ProgressBar2");
  addokcancelhelp(*this);
  activecontrol = netinfn;
  netinfn->onchange = [this] { refilloutputs(); };
  attinfn->onchange = [this] { refilloutputs(); };
  onactivate = [this] { refilloutputs(); };
  OKBtn->onclick = [this] { runintersection(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMatchDatafiles::refilloutputs() {
  netoutfn->settext(barename(netinfn->text()) + "-matched");
  attoutfn->settext(barename(attinfn->text()) + "-matched");
}

void TMatchDatafiles::runintersection() {
  if (refuseblankname(*this, netinfn->text(), "network dataset")) return;
  if (refuseblankname(*this, attinfn->text(), "attribute dataset")) return;
  if (refuseblankname(*this, netoutfn->text(), "output network dataset")) return;
  if (refuseblankname(*this, attoutfn->text(), "output attribute dataset")) return;
  matchnetsettings s;
  s.netinfn = netinfn->text();
  s.attinfn = attinfn->text();
  s.netoutfn = netoutfn->text();
  s.attoutfn = attoutfn->text();
  s.casesensitive = CaseSensitive->checked();
  s.dim = MatchDim->itemindex() < 0 ? 2 : MatchDim->itemindex();
  vt::runintersection(s);
}

TMatchMultipleDatasets::TMatchMultipleDatasets() : tform("TMatchMultipleDatasets", "Match Datasets") {
  auto* g = add<tpanel>("PrimaryPanel");
  g->setflow(tflow::grid, 3);
  PrimaryFn = datasetrow(*g, "Primary Dataset:", "PrimaryFn", "PrimaryBtn", PrimaryBtn, browsekind::datasetin);
  auto* sec = add<tgroupbox>("SecondaryGroup", "Secondary datasets:");
  sec->setflow(tflow::horizontal);
  Memo1 = sec->add<tmemo>("Memo1");
  MemoBtn = sec->add<tbutton>("MemoBtn", "...");
  ClearBtn = sec->add<tbutton>("ClearBtn", "X");
  Method = add<tradiogroup>("Method", "Which Rows/Cols to Keep or Add",
                            std::vector<std::string>(matchmethods, matchmethods + 3), 0);
  CaseSensitive = add<tcheckbox>("CaseSensitive", "Case sensitive", true);
  Dimension = add<tradiogroup>("Dimension", "Dimension to match on", std::vector<std::string>{"Columns", "Rows"}, 1);
  SortMethod =
      add<tradiogroup>("SortMethod", "Sort Results By", std::vector<std::string>(matchsorts, matchsorts + 3), 0);
  OneMode = add<tradiogroup>("OneMode", "For 1-Mode Matrices",
                             std::vector<std::string>{"Keep rows && cols identical", "Rows && cols independent"}, 0);
  auto* f = add<tpanel>("SuffixPanel");
  f->setflow(tflow::grid, 3);
  Suffix = plainrow(*f, "Suffix for Output Files", "Suffix");
  Suffix->settext("-Matched");
  addokcancelhelp(*this);
  activecontrol = PrimaryFn;
  MemoBtn->onclick = [this] { appenddatasetnames(*Memo1); };
  ClearBtn->onclick = [this] { Memo1->settext(""); };
  Method->onclick = [this] {
    if (Method->itemindex() == 0) SortMethod->setitemindex(0);
  };
  OKBtn->onclick = [this] { runsingledimension(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMatchMultipleDatasets::runsingledimension() {
  if (refuseblankname(*this, PrimaryFn->text(), "primary dataset")) return;
  matchmultisettings s;
  s.primaryfn = PrimaryFn->text();
  for (const std::string& line : Memo1->lines()) {
    const std::string name = trimblanks(line);
    if (!name.empty()) s.secondaryfns.push_back(name);
  }
  s.secondarytext = Memo1->text();
  s.method = std::max(Method->itemindex(), 0);
  s.casesensitive = CaseSensitive->checked();
  s.rows = Dimension->itemindex() != 0;
  s.sortmethod = std::max(SortMethod->itemindex(), 0);
  s.keeponemode = OneMode->itemindex() != 1;
  s.suffix = Suffix->text();
  vt::runsingledimension(s);
}

TMatchDatafiles& matchdatafilesform() { return keptform<TMatchDatafiles>(); }
TMatchMultipleDatasets& matchmultipledatasetsform() { return keptform<TMatchMultipleDatasets>(); }

}  // namespace vt
