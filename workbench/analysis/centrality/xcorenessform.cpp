/*
 * Fills the coreness dialog from the settings kept for the program run, shows it, writes the
 * answers back and starts one pass with them. The dialog is a local object of askcoreness, so
 * corenessoptions is what carries the answers on to corenesspass. askcoreness assigns to the
 * settings only after OK and a usable iteration count. The data type and the algorithm travel as
 * text, not as list positions, so the wording of the list items matters to the model.
 */
#include "workbench/analysis/centrality/xcorenessform.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {}  // namespace

// addokcancelhelp has to run before the handlers are attached, since they go through HelpBtn and
// OKBtn. The first letters of the data type items are part of the contract: corenesspositive
// answers true for "Positive" and false for "Negative" by looking at that letter alone.
TCorenessDlg::TCorenessDlg() : tform("TCorenessDlg", "Coreness") {
  auto* rows = add<tpanel>("SettingsPanel");
  rows->setflow(tflow::grid, 3);
  InputFn = datasetrow(*rows, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin, "");
  DataType = comborow(*rows, "Positive or Negative Data:", "DataType", tcombostyle::dropdown, {"Positive", "Negative"});
  Algorithm = comborow(*rows, "Algorithm:", "Algorithm", tcombostyle::dropdown, {"Corr", "Distance", "Minres"});
  MaxIteration = plainrow(*rows, "Max # of iterations:", "MaxIteration");
  MaxIteration->sethint("The larger the value, the longer it takes.");
  Diagonal = comborow(*rows, "Diagonal values valid:", "Diagonal", tcombostyle::dropdown, {"Yes", "No"});
  Negf = comborow(*rows, "Prevent Negatives:", "Negf", tcombostyle::dropdown, {"Yes", "No"});
  OutputFn =
      datasetrow(*rows, "Output dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, browsekind::datasetout, "");
  PartitionFn = datasetrow(*rows, "Output partition:", "PartitionFn", "PartitionFnBrowse", PartitionFnBrowse,
                           browsekind::datasetout, "");
  ConcentrationFn = datasetrow(*rows, "Output concentration:", "ConcentrationFn", "ConcentrationFnBrowse",
                               ConcentrationFnBrowse, browsekind::datasetout, "");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(4220); };
  OKBtn->onclick = [this] { checknamegiven(*this, *InputFn, "input dataset"); };
}

// Each change of the input name overwrites both names, including one typed by hand; a bare name of
// camp gives camp-Coreness and camp-CorenessPart. The concentration name stays as it is.
void TCorenessDlg::InputFnChange() {
  const std::string bare = barename(InputFn->text());
  OutputFn->settext(bare + "-Coreness");
  PartitionFn->settext(bare + "-CorenessPart");
}

bool askcoreness() {
  corenesssettings& s = corenessoptions();
  TCorenessDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.DataType->settext(s.datatype);
  d.Algorithm->settext(s.algorithm);
  d.MaxIteration->settext(intstr(s.maxiterations));
  d.Diagonal->settext(s.diagonalvalid ? "Yes" : "No");
  d.Negf->settext(s.preventnegatives ? "Yes" : "No");
  d.OutputFn->settext(s.outputfn);
  d.PartitionFn->settext(s.partitionfn);
  d.ConcentrationFn->settext(s.concentrationfn);
  // Connected after the controls are filled, so that filling the input name does not replace the
  // stored output names.
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  std::int32_t maxit = s.maxiterations;
  // The count is read into the local maxit, and a non-zero answer from strtoint shows the dialog
  // again. The dialog object lives outside the loop, so the other answers are still in it.
  do
    if (d.showmodal() != mrok) return false;
  while (strtoint(*d.MaxIteration, maxit, true, maxit, 0, INT32_MAX) != 0);
  s.inputfn = d.InputFn->text();
  s.datatype = d.DataType->text().substr(0, 15);
  s.algorithm = d.Algorithm->text().substr(0, 15);
  // Upper case gives the form of the default, so "Minres" is stored as "MINRES". The parameter is
  // unsigned char because std::toupper is undefined for a negative char value.
  std::transform(s.algorithm.begin(), s.algorithm.end(), s.algorithm.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  s.maxiterations = maxit;
  strtobool(d.Diagonal->text(), s.diagonalvalid, true, false);
  strtobool(d.Negf->text(), s.preventnegatives, true, false);
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.partitionfn = d.PartitionFn->text();
  s.concentrationfn = d.ConcentrationFn->text();
  return true;
}

// The pass gets the same settings object that the dialog has just filled; Cancel ends without a
// pass.
void runcontinuouscoreness() {
  if (askcoreness()) corenesspass(corenessoptions());
}

}  // namespace vt
