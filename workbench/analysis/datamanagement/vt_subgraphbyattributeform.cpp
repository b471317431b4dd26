#include "workbench/analysis/datamanagement/vt_subgraphbyattributeform.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TExtractSubgraph::TExtractSubgraph() : tform("TExtractSubgraph", " Extract Subgraph Via Attribute Vector") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  NetFn = datasetrow(*g, "Input Network:", "NetFn", "NetBtn", NetBtn, browsekind::datasetin);
  AttribFn = datasetrow(*g, "Input Attribute Vector:", "AttribFn", "AttribBtn", AttribBtn, browsekind::datasetin);
  column = comborow(*g, "Column:", "column", tcombostyle::dropdownlist, std::vector<std::string>{"Select:"});
  column->setitemindex(0);
  OutputFn = datasetrow(*g, "Output Matrix:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  auto* grp = add<tgroupbox>("KeepGroup", "Keep nodes with attribute values ...");
  Op = grp->add<tradiogroup>("Op", "", std::vector<std::string>(subgraphops, subgraphops + 5), 0);
  Cutoff = grp->add<tedit>("Cutoff", "0");
  Cutoff->boxcaption = "Cutoff value:";
  auto* m = add<tpanel>("MatchPanel");
  m->setflow(tflow::grid, 3);
  MatchBy = comborow(*m, "Match nodes by:", "MatchBy", tcombostyle::dropdownlist,
                     std::vector<std::string>{"Labels", "Position in file"});
  MatchBy->setitemindex(0);
  addokcancelhelp(*this);
  activecontrol = NetFn;
  NetFn->onchange = [this] { OutputFn->settext(barename(NetFn->text()) + "-ext"); };
  AttribFn->onchange = [this] {
    if (headerexists(AttribFn->text())) refillcolumns();
  };
  column->onenter = [this] {
    if (column->items().size() <= 1 && headerexists(AttribFn->text())) refillcolumns();
  };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TExtractSubgraph::refillcolumns() {
  tsmatds a;
  const bool read = a.loadhdr(AttribFn->text());
  a.ds.closeall();
  if (!read) return;
  std::vector<std::string> items{"Select:"};
  for (std::int32_t j = 1; j <= a.nc; ++j)
    items.push_back(a.cdvn.hasval(j) && !a.cdvn.getvalue(j).empty() ? a.cdvn.getvalue(j) : intstr(j));
  column->setitems(items);
  column->setitemindex(a.nc > 0 ? 1 : 0);
}

void TExtractSubgraph::run() {
  if (refuseblankname(*this, NetFn->text(), "input network")) return;
  if (refuseblankname(*this, AttribFn->text(), "input attribute dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  if (column->itemindex() < 1) {
    showerror("Please select a column of the attribute dataset.");
    modalresult = mrnone;
    return;
  }
  if (!realboxok(*this, *Cutoff)) return;
  subgraphsettings s;
  s.netfn = NetFn->text();
  s.attribfn = AttribFn->text();
  s.outputfn = OutputFn->text();
  s.column = column->itemindex();
  s.columntext = column->text();
  s.op = Op->itemindex();
  s.cutofftext = Cutoff->text();
  s.bylabels = MatchBy->itemindex() != 1;
  extractsubgraph(s);
}

TExtractSubgraph& extractsubgraphform() { return keptform<TExtractSubgraph>(); }

}  // namespace vt
