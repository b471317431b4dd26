#include "workbench/analysis/datamanagement/vt_transitivizeform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TTransitivize::TTransitivize() : tform("TTransitivize", " Make Transitive") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input network dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "",
                       boxwidth::natural);
  OutputFn = datasetrow(*g, "Output Dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(transitivizeoutputname(InputFn->text())); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

transitivizesettings TTransitivize::settings() const {
  transitivizesettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  return s;
}

void TTransitivize::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  runtransitivize(settings());
}

TTransitivize& transitivizeform() { return keptform<TTransitivize>(); }

}  // namespace vt
