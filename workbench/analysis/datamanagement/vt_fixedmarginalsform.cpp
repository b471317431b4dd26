#include "workbench/analysis/datamanagement/vt_fixedmarginalsform.h"

#include "core/general/ucommon.h"
#include "core/datasets/utdsformat.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TRandomBinaryFixedDlg::TRandomBinaryFixedDlg()
    : tform("TRandomBinaryFixedDlg", "Create Random Binary Matrices Matching Marginals of Observed Matrix") {
  const fixedmarginalssettings d;
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 3);
  inputfn = filerow(*g, "Observed data matrix:", "inputfn", "InputBtn", InputBtn, "", boxwidth::natural);
  pNmat = plainrow(*g, {"pNmatLabel", "No. of random matrices to create:", rowend::skip}, "pNmat", d.nmat);
  outputfn = filerow(*g, "Output dataset:", "outputfn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  outputfn->settext(d.outputfn);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = inputfn;
  wiredatasetboxes(*inputfn, *InputBtn, *outputfn, *OutputBtn);
  inputfn->onchange = [this] { outputfn->settext(fixedmarginalsoutputname(inputfn->text())); };
  OKBtn->onclick = [this] { BitBtn1Click(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

fixedmarginalssettings TRandomBinaryFixedDlg::settings() const {
  fixedmarginalssettings s;
  s.inputfn = inputfn->text();
  s.outputfn = outputfn->text();
  s.nmat = pNmat->text();
  return s;
}

void TRandomBinaryFixedDlg::BitBtn1Click() {
  if (refuseblankname(*this, inputfn->text(), "input dataset")) return;
  if (refuseblankname(*this, outputfn->text(), "output dataset")) return;
  if (!wholeboxok(*this, *pNmat, 1, INT32_MAX)) return;
  runfixedmarginals(settings());
}

TRandomBinaryFixedDlg& fixedmarginalsform() { return keptform<TRandomBinaryFixedDlg>(); }

TFixedColumnMarginalsDlg::TFixedColumnMarginalsDlg()
    : tform("TFixedColumnMarginalsDlg", "Build Random Matrices with Fixed Column Marginals") {
  const fixedcolumnmarginalssettings d;
  auto* g = add<tgroupbox>("FilesGroup", "Files:");
  g->setflow(tflow::grid, 3);
  outputfn = filerow(*g, "Output dataset:", "outputfn", "OutputBtn", OutputBtn, "", boxwidth::natural);
  outputfn->settext(d.outputfn);
  inputfn = filerow(*g, "Input Column Marginals:", "inputfn", "InputBtn", InputBtn, "", boxwidth::natural);
  pNmats = plainrow(*g, {"pNmatsLabel", "Number of matrices to create:", rowend::skip}, "pNmats", d.nmats);
  pNrows = plainrow(*g, {"pNrowsLabel", "Number of rows:", rowend::skip}, "pNrows", d.nrows);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = inputfn;
  wiredatasetboxes(*inputfn, *InputBtn, *outputfn, *OutputBtn);
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

fixedcolumnmarginalssettings TFixedColumnMarginalsDlg::settings() const {
  fixedcolumnmarginalssettings s;
  s.outputfn = outputfn->text();
  s.inputfn = inputfn->text();
  s.nmats = pNmats->text();
  s.nrows = pNrows->text();
  return s;
}

void TFixedColumnMarginalsDlg::run() {
  if (refuseblankname(*this, outputfn->text(), "output dataset")) return;
  if (!wholeboxok(*this, *pNmats, 1, INT32_MAX) || !wholeboxok(*this, *pNrows, 1, maxdssize)) return;
  runfixedcolumnmarginals(settings());
}

TFixedColumnMarginalsDlg& fixedcolumnmarginalsform() { return keptform<TFixedColumnMarginalsDlg>(); }

}  // namespace vt
