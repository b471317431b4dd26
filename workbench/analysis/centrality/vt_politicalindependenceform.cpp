/*
 * Builds three dialogs and turns their boxes into a politicalindependencesettings for the run
 * functions. Two of them share buildpliform, which creates and wires the controls, and
 * plisettings, which reads them back; compile-time tests on the form's members decide which
 * optional rows appear. OK goes through OKBtnClick, which checks the boxes, calls the run and maps
 * its outcome to modalresult. The third dialog has a smaller layout of its own and hands its boxes
 * straight to runqmzpower.
 */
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
  // The placeholder takes index 0, so an item's index equals its 1-based column number: with three
  // labels the list holds four items and index 2 is column 2.
  std::vector<std::string> items{"Select:"};
  tsmatds attr;
  // An empty name or a header that does not load leaves the placeholder alone in the list; index 0
  // then stands for no column chosen.
  if (!attribfn.empty() && headerexists(attribfn) && attr.loadhdr(attribfn))
    for (std::int32_t j = 1; j <= attr.nc; ++j) items.push_back(attr.cdvn.lget(j));
  column.setitems(items);
  column.setitemindex(items.size() > 1 ? 1 : 0);
}

// The one build of the command's form and the PLI 2.0 form: the files (the
// first network's row, then the negative ties' row when the form has one,
// the attribute dataset and its column, the outputs), the options (the
// attenuation under its caption, the x discount when the form has one) and
// the method, wired alike.
template <class D>
void buildpliform(D& d, forms::tedit*& first, forms::tbutton*& firstbrowse, const char* firstname,
                  const char* firstcaption, const char* alpha, bool diagnostics, std::vector<std::string> methods,
                  std::int32_t method) {
  auto* files = d.template add<tgroupbox>("FilesGroup", "Files");
  files->setflow(tflow::grid, 3);
  first = datasetrow(*files, firstcaption, firstname, std::string(firstname) + "Browse", firstbrowse,
                     browsekind::datasetin);
  // The test is for the member itself. A form type without NegFn has this branch compiled away, so
  // declaring or removing the member is what adds or drops the row.
  if constexpr (requires { d.NegFn; })
    d.NegFn = datasetrow(*files, "Negative Tie Network: (may be weighted)", "NegFn", "NegFnBrowse", d.NegFnBrowse,
                         browsekind::datasetin);
  d.Attribfn =
      datasetrow(*files, "Attribute Dataset", "Attribfn", "AttribfnBrowse", d.AttribfnBrowse, browsekind::datasetin);
  d.Column = comborow(*files, "Column:", "Column", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  d.Column->setitemindex(0);
  d.OutputFn =
      datasetrow(*files, "Output Scores:", "OutputFn", "OutputFnBrowse", d.OutputFnBrowse, browsekind::datasetout);
  d.OutputFn->settext("QMZ");
  d.PartialsFn = datasetrow(*files, "Output partial scores:", "PartialsFn", "PartialsFnBrowse", d.PartialsFnBrowse,
                            browsekind::datasetout);
  d.PartialsFn->settext("QMZpartials");
  auto* options = d.template add<tgroupbox>("OptionsGroup", "Options");
  d.Attenuation = options->template add<tlabelededit>("Attenuation", alpha, "-.8");
  d.Attenuation->sethint(plibetahint);
  d.Iterations = options->template add<tlabelededit>("Iterations", "Max distance:", "");
  d.Iterations->sethint("Ties farther than max dist are ignored. Leave blank for no limit");
  d.discount = options->template add<tlabelededit>("discount", "Outgroup discount:", ".5");
  if constexpr (requires { d.xDiscount; }) {
    d.xDiscount = options->template add<tlabelededit>("xDiscount", "x discount:", "0.95");
    d.xDiscount->sethint(plibetahint);
  }
  d.IncludeDiagnostics = options->template add<tcheckbox>("IncludeDiagnostics", "Include diagnostics:", diagnostics);
  d.Method = d.template add<tradiogroup>("Method", "Method", std::move(methods), method);
  // Has to come before the handlers below, which dereference OKBtn and HelpBtn; nothing else in
  // this function sets them.
  addokcancelhelp(d);
  d.activecontrol = first;

  // The lambda below keeps its own copy of the pointer, so it does not lean on the reference
  // parameter after this function has returned. It must be taken after datasetrow has filled
  // first.
  forms::tedit* net = first;
  // The suggested name comes from the first network even when the negative network's box changed,
  // and it replaces whatever the output box held.
  auto suggest = [&d, net] { d.OutputFn->settext(suffixedname(net->text(), "-QMZ")); };
  first->onchange = suggest;
  if constexpr (requires { d.NegFn; }) d.NegFn->onchange = suggest;
  d.Attribfn->onchange = [&d] { d.updatecolumn(); };
  d.Attribfn->onexit = [&d] { d.updatecolumn(); };
  d.IncludeDiagnostics->onclick = [&d] { d.PartialsFn->setenabled(d.IncludeDiagnostics->checked()); };
  // Matches the partial scores box to the check box again at activation, since the state set at
  // the end of this function covers only the starting value.
  d.onactivate = [&d] { d.PartialsFn->setenabled(d.IncludeDiagnostics->checked()); };
  d.OKBtn->onclick = [&d] { d.OKBtnClick(); };
  d.HelpBtn->onclick = [] { showhelpcontext(4205); };
  d.PartialsFn->setenabled(diagnostics);
}

// What both forms read back alike, the first network from first.
template <class D>
politicalindependencesettings plisettings(const D& d, const forms::tedit& first) {
  politicalindependencesettings s;
  s.netfn = first.text();
  s.attribfn = d.Attribfn->text();
  s.columntext = d.Column->text();
  // The index can be passed on unconverted because plifillcolumns puts the placeholder at 0 and
  // column 1 at 1.
  s.column = d.Column->itemindex();
  s.outputfn = d.OutputFn->text();
  s.partialsfn = d.PartialsFn->text();
  s.beta = d.Attenuation->text();
  s.maxdist = d.Iterations->text();
  s.discount = d.discount->text();
  s.diagnostics = d.IncludeDiagnostics->checked();
  return s;
}

}  // namespace

TCorvathPower::TCorvathPower() : tform("TCorvathPower", " Political Independence (QMZ)") {
  // The last argument is a 0-based radio index: 2 picks the third of plimethods, which settings()
  // reports as method 3, the same default as in the settings struct.
  buildpliform(*this, NetFn, NetFnBrowse, "NetFn", "Weighted Tie Network:", "Beta:", false,
               std::vector<std::string>(std::begin(plimethods), std::end(plimethods)), 2);
}

void TCorvathPower::updatecolumn() { plifillcolumns(*Column, Attribfn->text()); }

politicalindependencesettings TCorvathPower::settings() const {
  politicalindependencesettings s = plisettings(*this, *NetFn);
  s.xdiscount = xDiscount->text();
  // Radio items count from 0 and methods from 1, so indexes 0 to 2 become 1 to 3.
  s.method = Method->itemindex() + 1;
  return s;
}

// Checks run from the network's header to the number boxes, and the first one that fails ends the
// click before any run starts. The settings are read only after all of them pass.
void TCorvathPower::OKBtnClick() {
  if (!headerexists(NetFn->text())) {
    modalresult = mrnone;
    return;
  }
  if (!wholeboxok(*this, *Iterations, 0, INT32_MAX, true)) return;
  for (tedit* box : {Attenuation, discount, xDiscount})
    if (!realboxok(*this, *box)) return;
  // Only keepopen leaves the dialog up for another try; both saved and closed end it with mrok.
  modalresult = runpoliticalindependence(settings()) == plioutcome::keepopen ? mrnone : mrok;
}

TPli2::TPli2() : tform("TPli2", " PLI 2.0") {
  // Diagnostics start switched on here, so the partial scores box starts enabled, unlike in
  // TCorvathPower.
  buildpliform(*this, PosFn, PosFnBrowse, "PosFn", "Positive Tie Network: (may be weighted)", "Alpha:", true,
               std::vector<std::string>{"Points"}, 0);
}

void TPli2::updatecolumn() { plifillcolumns(*Column, Attribfn->text()); }

politicalindependencesettings TPli2::settings() const {
  politicalindependencesettings s = plisettings(*this, *PosFn);
  s.negfn = NegFn->text();
  // The radio group has the single item "Points", so the method is fixed rather than read. With no
  // x discount box on this form, xdiscount keeps the struct's default.
  s.method = 1;
  return s;
}

void TPli2::OKBtnClick() {
  if (!headerexists(PosFn->text())) {
    modalresult = mrnone;
    return;
  }
  if (!wholeboxok(*this, *Iterations, 0, INT32_MAX, true)) return;
  for (tedit* box : {Attenuation, discount})
    if (!realboxok(*this, *box)) return;
  modalresult = runpli2(settings()) == plioutcome::keepopen ? mrnone : mrok;
}

Tqmzpower::Tqmzpower() : tform("Tqmzpower", " QMZ Power") {
  auto* files = add<tgroupbox>("FilesGroup", "Files");
  NetFn = files->add<tlabelededit>("NetFn", "Weighted Tie Network:", "");
  GroupFn = files->add<tlabelededit>("GroupFn", "Grouping Dataset", "");
  Column = files->add<tcombobox>("Column", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  Column->setitemindex(0);
  OutputFn = files->add<tlabelededit>("OutputFn", "Output Scores:", "QMZ");
  auto* link = add<tgroupbox>("LinkGroup", "Link");
  Ingroup = link->add<tlabelededit>("Ingroup", "Ingroup|Out:", "");
  Distance = link->add<tlabelededit>("Distance", "Distance:", "");
  PosNeg = link->add<tlabelededit>("PosNeg", "Pos|Neg:", "");
  addokcancelhelp(*this);
  // Refills the column list as the grouping name is edited, so the labels follow the dataset named
  // at that moment.
  GroupFn->onchange = [this] { plifillcolumns(*Column, GroupFn->text()); };
  OKBtn->onclick = [this] { run(); };
}

// Fields not copied here keep the defaults of politicalindependencesettings. The result goes back
// to a direct caller, while the OK handler drops it.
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
