#include "workbench/analysis/datamanagement/vt_combinegraphsform.h"

#include <string>
#include <vector>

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
  auto* g = f.add<tgroupbox>("InputGroup", "Input Datasets:");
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

// The output group: the output row (its caption and first name).
template <class D>
tgroupbox* combineoutput(D& d, const std::string& caption, const std::string& value) {
  auto* g = d.template add<tgroupbox>("OutputGroup", "");
  g->setflow(tflow::grid, 3);
  d.pOutputfn = outputrow(*g, caption, "pOutputfn", "OutputBtn", d.OutputBtn, value);
  return g;
}

// What union and time stack add to it: the vector of each node's source
// network, the value of links across networks (links names them) and
// matching on labels.
template <class D>
void combinelinks(D& d, tgroupbox& g, const std::string& links) {
  d.pnetworkidfn = outputrow(g, "Output Vector (identifies source net for each node):", "pnetworkidfn", "NetworkIdBtn",
                             d.NetworkIdBtn, "NetworkId");
  auto* box = d.template add<tgroupbox>("LinksGroup", links);
  d.pUseMissing = box->template add<tradiobutton>("pUseMissing", "Use missing values");
  d.pUseZeros = box->template add<tradiobutton>("pUseZeros", "Use zeros", true);
  d.pMatchLabels = d.template add<tcheckbox>("pMatchLabels", "Match on labels", true);
}

// The buttons, OK running run.
template <class D, class F>
void combinebuttons(D& d, F run) {
  addokcancelhelp(d);
  d.activecontrol = d.Memo1;
  d.OKBtn->onclick = run;
  d.HelpBtn->onclick = [] { showhelpcontext(0); };
}

// The listed inputs and the output, taken into the data folder; false when
// the list is refused.
template <class D, class S>
bool combineinputs(D& d, S& s) {
  if (!listednames(d, *d.Memo1, s.inputs)) return false;
  d.pOutputfn->settext(datafolderfn(d.pOutputfn->text()));
  s.outputfn = d.pOutputfn->text();
  return true;
}

template <class D, class S>
void combinelinkanswers(const D& d, S& s) {
  s.networkidfn = d.pnetworkidfn->text();
  s.usemissing = d.pUseMissing->checked();
  s.matchlabels = d.pMatchLabels->checked();
}

}  // namespace

TUnionDlg::TUnionDlg() : tform("TUnionDlg", "Graph Union") {
  Memo1 = datasetlist(*this, BrowseBtn, false);
  combinelinks(*this, *combineoutput(*this, "Output Network:", "UnionGraph"), "For links between graphs:");
  pAddDuplicates = add<tcheckbox>("pAddDuplicates", "Add up duplicate ties", true);
  PrefixType = add<tradiogroup>(
      "PrefixType", "Prefix labels with:", std::vector<std::string>{"Nothing", "Filename", "Relation name"}, 0);
  PrefixType->setenabled(false);
  pMatchLabels->onclick = [this] { PrefixType->setenabled(!pMatchLabels->checked()); };
  combinebuttons(*this, [this] { rununion(); });
}

void TUnionDlg::rununion() {
  unionsettings s;
  if (!combineinputs(*this, s)) return;
  combinelinkanswers(*this, s);
  s.addduplicates = pAddDuplicates->checked();
  s.prefixtype = PrefixType->itemindex() < 0 ? 0 : PrefixType->itemindex();
  if (!vt::rununion(s)) modalresult = mrnone;
}

TUnionDlg& unionform() { return keptform<TUnionDlg>(); }

Ttimestackdlg::Ttimestackdlg() : tform("Ttimestackdlg", "Time Stack -- Each input matrix treated as a slice in time") {
  Memo1 = datasetlist(*this, BrowseBtn, true);
  combinelinks(*this, *combineoutput(*this, "Output Dataset:", "StackedMatrices"),
               "For links with nodes not present at a given time:");
  combinebuttons(*this, [this] { runstack(); });
}

void Ttimestackdlg::runstack() {
  timestacksettings s;
  if (!combineinputs(*this, s)) return;
  combinelinkanswers(*this, s);
  if (!runtimestack(s)) modalresult = mrnone;
}

Ttimestackdlg& timestackform() { return keptform<Ttimestackdlg>(); }

Tintersectiondlg::Tintersectiondlg() : tform("Tintersectiondlg", "Intersection Graph") {
  sethint("Finds nodes in common across different datasets and creates new graphs with just those nodes");
  Memo1 = datasetlist(*this, BrowseBtn, false);
  add<tlabel>("NoteLabel", "Note: Node labels are used to match nodes across different datasets.");
  combineoutput(*this, "Output Dataset:", "IntersectionGraph");
  combinebuttons(*this, [this] { runintersection(); });
}

void Tintersectiondlg::runintersection() {
  intersectionsettings s;
  if (!combineinputs(*this, s)) return;
  if (!vt::runintersection(s)) modalresult = mrnone;
}

Tintersectiondlg& intersectionform() { return keptform<Tintersectiondlg>(); }

}  // namespace vt
