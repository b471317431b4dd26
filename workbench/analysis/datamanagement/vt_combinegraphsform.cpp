#include "workbench/analysis/datamanagement/vt_combinegraphsform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// The list of datasets and its ".." browse; sorted: the chosen names enter
// in alphabetical order.
tmemo* datasetlist(tform& f, tbutton*& browse, bool sorted) {
  auto* g = f.add<tgroupbox>("GroupBox1", "Input Datasets:");
  tmemo* memo = g->add<tmemo>("Memo1");
  memo->setwordwrap(false);
  browse = g->add<tbutton>("BrowseBtn", "..");
  browse->sethint("Browse files");
  browse->onclick = [memo, sorted] { appenddatasetnames(*memo, sorted); };
  return memo;
}

tedit* outputrow(tcontainer& g, const std::string& caption, const std::string& name, const std::string& button,
                 tbutton*& b, const std::string& value) {
  tedit* e = datasetrow(g, caption, name, button, b, browsekind::datasetout);
  e->settext(value);
  return e;
}

// The list refused when it names no dataset; false then.
bool listednames(tform& f, const tmemo& memo, std::vector<std::string>& names) {
  names = datasetlines(memo.lines());
  if (!names.empty()) return true;
  refuseblankname(f, "", "input datasets");
  return false;
}

}  // namespace

TUnionDlg::TUnionDlg() : tform("TUnionDlg", "Graph Union") {
  Memo1 = datasetlist(*this, BrowseBtn, false);
  auto* g = add<tgroupbox>("GroupBox2", "");
  g->setflow(tflow::grid, 3);
  pOutputfn = outputrow(*g, "Output Network:", "pOutputfn", "OutputBtn", OutputBtn, "UnionGraph");
  pnetworkidfn = outputrow(*g, "Output Vector (identifies source net for each node):", "pnetworkidfn", "NetworkIdBtn",
                           NetworkIdBtn, "NetworkId");
  auto* links = add<tgroupbox>("GroupBox3", "For links between graphs:");
  pUseMissing = links->add<tradiobutton>("pUseMissing", "Use missing values");
  pUseZeros = links->add<tradiobutton>("pUseZeros", "Use zeros", true);
  pMatchLabels = add<tcheckbox>("pMatchLabels", "Match on labels", true);
  pAddDuplicates = add<tcheckbox>("pAddDuplicates", "Add up duplicate ties", true);
  PrefixType = add<tradiogroup>(
      "PrefixType", "Prefix labels with:", std::vector<std::string>{"Nothing", "Filename", "Relation name"}, 0);
  PrefixType->setenabled(false);
  pMatchLabels->onclick = [this] { PrefixType->setenabled(!pMatchLabels->checked()); };
  addokcancelhelp(*this);
  activecontrol = Memo1;
  OKBtn->onclick = [this] { rununion(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TUnionDlg::rununion() {
  unionsettings s;
  if (!listednames(*this, *Memo1, s.inputs)) return;
  pOutputfn->settext(datafolderfn(pOutputfn->text()));
  s.outputfn = pOutputfn->text();
  s.networkidfn = pnetworkidfn->text();
  s.usemissing = pUseMissing->checked();
  s.matchlabels = pMatchLabels->checked();
  s.addduplicates = pAddDuplicates->checked();
  s.prefixtype = PrefixType->itemindex() < 0 ? 0 : PrefixType->itemindex();
  if (!vt::rununion(s)) modalresult = mrnone;
}

TUnionDlg& unionform() { return keptform<TUnionDlg>(); }

Ttimestackdlg::Ttimestackdlg() : tform("Ttimestackdlg", "Time Stack -- Each input matrix treated as a slice in time") {
  Memo1 = datasetlist(*this, BrowseBtn, true);
  auto* g = add<tgroupbox>("GroupBox2", "");
  g->setflow(tflow::grid, 3);
  pOutputfn = outputrow(*g, "Output Dataset:", "pOutputfn", "OutputBtn", OutputBtn, "StackedMatrices");
  pnetworkidfn = outputrow(*g, "Output Vector (identifies source net for each node):", "pnetworkidfn", "NetworkIdBtn",
                           NetworkIdBtn, "NetworkId");
  auto* links = add<tgroupbox>("GroupBox3", "For links with nodes not present at a given time:");
  pUseMissing = links->add<tradiobutton>("pUseMissing", "Use missing values");
  pUseZeros = links->add<tradiobutton>("pUseZeros", "Use zeros", true);
  pMatchLabels = add<tcheckbox>("pMatchLabels", "Match on labels", true);
  addokcancelhelp(*this);
  activecontrol = Memo1;
  OKBtn->onclick = [this] { runstack(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Ttimestackdlg::runstack() {
  timestacksettings s;
  if (!listednames(*this, *Memo1, s.inputs)) return;
  pOutputfn->settext(datafolderfn(pOutputfn->text()));
  s.outputfn = pOutputfn->text();
  s.networkidfn = pnetworkidfn->text();
  s.usemissing = pUseMissing->checked();
  s.matchlabels = pMatchLabels->checked();
  if (!runtimestack(s)) modalresult = mrnone;
}

Ttimestackdlg& timestackform() { return keptform<Ttimestackdlg>(); }

Tintersectiondlg::Tintersectiondlg() : tform("Tintersectiondlg", "Intersection Graph") {
  sethint("Finds nodes in common across different datasets and creates new graphs with just those nodes");
  Memo1 = datasetlist(*this, BrowseBtn, false);
  add<tlabel>("Label3", "Note: Node labels are used to match nodes across different datasets.");
  auto* g = add<tgroupbox>("GroupBox2", "");
  g->setflow(tflow::grid, 3);
  pOutputfn = outputrow(*g, "Output Dataset:", "pOutputfn", "OutputBtn", OutputBtn, "IntersectionGraph");
  addokcancelhelp(*this);
  activecontrol = Memo1;
  OKBtn->onclick = [this] { runintersection(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Tintersectiondlg::runintersection() {
  intersectionsettings s;
  if (!listednames(*this, *Memo1, s.inputs)) return;
  pOutputfn->settext(datafolderfn(pOutputfn->text()));
  s.outputfn = pOutputfn->text();
  if (!vt::runintersection(s)) modalresult = mrnone;
}

Tintersectiondlg& intersectionform() { return keptform<Tintersectiondlg>(); }

}  // namespace vt
