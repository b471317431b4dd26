#include "workbench/analysis/datamanagement/vt_reverseform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TReverseValues::TReverseValues() : tform("TReverseValues", "  Reverse Values in Matrix") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset (X):", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "",
                       boxwidth::natural);
  OutputFn = datasetrow(*g, "Output dataset (Y):", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  xDiagonals = add<tradiogroup>("xDiagonals", "When calculating min and max of X matrix",
                                std::vector<std::string>(reversexdiagonals, reversexdiagonals + 2), 0);
  yDiagonals = add<tradiogroup>("yDiagonals", "Diagonals of output (Y) matrix:",
                                std::vector<std::string>(reverseydiagonals, reverseydiagonals + 3), 2);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(reverseoutputname(InputFn->text())); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

reversesettings TReverseValues::settings() const {
  reversesettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.xdiagonals = xDiagonals->itemindex();
  s.ydiagonals = yDiagonals->itemindex();
  return s;
}

void TReverseValues::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  bool headerread = true;
  runreverse(settings(), headerread);
  if (!headerread) modalresult = mrnone;
}

TReverseValues& reverseform() { return keptform<TReverseValues>(); }

}  // namespace vt
