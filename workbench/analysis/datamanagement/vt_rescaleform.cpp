/*
 * Builds the dialogs for multiplexity coding, doubling matrix values and normalizing to match
 * marginals. In each, a change of the input name proposes a new output name, and OK refuses blank
 * names before the run starts. A run that returns false sets modalresult to mrnone, so the dialog
 * stays open with what was typed.
 */
#include "workbench/analysis/datamanagement/vt_rescaleform.h"

#include <cfloat>

#include "core/general/ucommon.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TMultiplexityCoder::TMultiplexityCoder() : tform("TMultiplexityCoder", " Multiplexity Coder") {
  auto* g = add<tgroupbox>("FilesGroup", "Files");
  g->setflow(tflow::grid, 3);
  NetFn = filerow(*g, "Input Network:", "NetFn", "NetBtn", NetBtn, "Browse files");
  OutputFn = filerow(*g, "Output Matrix:", "OutputFn", "OutputBtn", OutputBtn, "Browse files");
  addokcancelhelp(*this);
  activecontrol = NetFn;
  // The proposed name overwrites whatever the output box holds each time the input changes.
  NetFn->onchange = [this] { OutputFn->settext(multiplexoutputname(NetFn->text())); };
  wiredatasetboxes(*NetFn, *NetBtn, *OutputFn, *OutputBtn);
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMultiplexityCoder::run() {
  if (refuseblankname(*this, NetFn->text(), "input dataset")) return;
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  // The braces fill the settings by position, input first and output second. Both are text, so
  // swapping them would still compile.
  if (!runmultiplex({NetFn->text(), OutputFn->text()})) modalresult = mrnone;
}

TMultiplexityCoder& multiplexform() { return keptform<TMultiplexityCoder>(); }

TDoubleDlg::TDoubleDlg() : tform("TDoubleDlg", "Double Values in Matrix") {
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 3);
  inputfn = filerow(*g, "Input dataset:", "inputfn", "inputbtn", inputbtn, "Browse files");
  outputfn = filerow(*g, "Output dataset:", "outputfn", "outputbtn", outputbtn, "Browse files");
  // A starting name only; the first change of the input replaces it with one derived from that
  // input.
  outputfn->settext("dbl");
  pSuffix = plainrow(*g, "Suffix for doubled labels:", "pSuffix");
  pSuffix->settext("-");
  // Columns is the one choice offered, and settings() does not read this group, so another item
  // added here would have no effect until it is passed on.
  pDimension = add<tradiogroup>("pDimension", "Dimension to double:", std::vector<std::string>{"Columns"}, 0);
  auto* t = add<tgroupbox>("TransformGroup", "Transform doubled values");
  pReverse = t->add<tcheckbox>("pReverse", "Reverse values", true);
  auto* b = add<tgroupbox>("BasesGroup", "Bases for Reversal:");
  b->setflow(tflow::grid, 3);
  pMinVal = plainrow(*b, "Minimum Value:", "pMinVal");
  // The two bounds start out differently: the minimum is preset to 0, while the maximum is left
  // blank and so comes from the data. To use the data's own minimum the user has to clear this
  // box.
  pMinVal->settext("0");
  pMinVal->sethint("If blank, actual minimum in data is used");
  pMaxVal = plainrow(*b, "Maximum Value:", "pMaxVal");
  pMaxVal->sethint("if left blank, actual maximum in data is used");
  addokcancelhelp(*this);
  activecontrol = inputfn;
  inputfn->onchange = [this] { outputfn->settext(doubleoutputname(inputfn->text())); };
  wiredatasetboxes(*inputfn, *inputbtn, *outputfn, *outputbtn);
  OKBtn->onclick = [this] { rundouble(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// The bounds are handed over as text, not numbers, so that a blank box can still be told apart
// from a typed 0.
doublesettings TDoubleDlg::settings() const {
  doublesettings s;
  s.inputfn = inputfn->text();
  s.outputfn = outputfn->text();
  s.reverse = pReverse->checked();
  s.minval = pMinVal->text();
  s.maxval = pMaxVal->text();
  s.suffix = pSuffix->text();
  return s;
}

void TDoubleDlg::rundouble() {
  if (refuseblankname(*this, inputfn->text(), "input dataset")) return;
  if (refuseblankname(*this, outputfn->text(), "output dataset")) return;
  // An empty bound is the data's own.
  if (!realboxok(*this, *pMinVal, -DBL_MAX, DBL_MAX, true) || !realboxok(*this, *pMaxVal, -DBL_MAX, DBL_MAX, true))
    return;
  // The prefix selects the function in the namespace; the bare name would find this member, which
  // takes no arguments.
  if (!vt::rundouble(settings())) modalresult = mrnone;
}

TDoubleDlg& doubleform() { return keptform<TDoubleDlg>(); }

TMatchMarginalsDlg::TMatchMarginalsDlg() : tform("TMatchMarginalsDlg", "Normalize to Match Marginals") {
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 3);
  inputfn = filerow(*g, "Dataset to be normalized:", "inputfn", "inputbtn", inputbtn, "Browse files");
  // This row gets its browse behaviour from datasetrow. The input and output rows are made by
  // filerow and connected further down by wiredatasetboxes, which takes just that pair.
  marginalfn = datasetrow(*g, "Dataset to draw marginals from:", "marginalfn", "marginalbtn", marginalbtn,
                          browsekind::datasetin);
  outputfn = filerow(*g, "Output dataset:", "outputfn", "outputbtn", outputbtn, "Browse files");
  outputfn->settext("MatchedMarginals");
  addokcancelhelp(*this);
  activecontrol = inputfn;
  // The output name follows the input dataset alone; choosing another marginals dataset leaves it
  // unchanged.
  inputfn->onchange = [this] { outputfn->settext(matchmarginalsoutputname(inputfn->text())); };
  wiredatasetboxes(*inputfn, *inputbtn, *outputfn, *outputbtn);
  OKBtn->onclick = [this] { runmatchmarginals(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMatchMarginalsDlg::runmatchmarginals() {
  if (refuseblankname(*this, inputfn->text(), "input dataset")) return;
  if (refuseblankname(*this, marginalfn->text(), "marginals dataset")) return;
  if (refuseblankname(*this, outputfn->text(), "output dataset")) return;
  // The order is input, marginals, output. All three are text, so the compiler would not notice a
  // mix-up.
  if (!vt::runmatchmarginals({inputfn->text(), marginalfn->text(), outputfn->text()})) modalresult = mrnone;
}

TMatchMarginalsDlg& matchmarginalsform() { return keptform<TMatchMarginalsDlg>(); }

}  // namespace vt
