/*
 * Shows the metric MDS settings in a modal dialog and takes the answers back. The constructor
 * builds the rows and wires the handlers; askmetricmds fills the controls, waits for OK and only
 * then writes to the settings, so a cancelled dialog leaves them as they were. runmetricmds hands
 * the same settings object to the dialog and then to metricmdsrun.
 */
#include "workbench/analysis/multivariate/scaling/xmetricmdsform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TMMDSDialog::TMMDSDialog() : tform("TMMDSDialog", "Metric MDS") {
  auto* g = add<tpanel>("ParametersPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  NoDims = plainrow(*g, "No of dimensions:", "NoDims");
  Similarities = comborow(*g, "Similarities or Dissimilarities:", "Similarities", tcombostyle::dropdown,
                          {"Similarities", "Dissimilarities"});
  StartConfig =
      comborow(*g, "Starting Configuration:", "StartConfig", tcombostyle::dropdown, {"Classic", "File", "Random"});
  StartFilename =
      datasetrow(*g, "Starting Config Filename:", "StartFilename", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  UseEuc = comborow(*g, "Adjust data to nearest euclidean:", "UseEuc", tcombostyle::dropdown, {"Yes", "No"});
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  OKBtn->onclick = [this] { OKBtnClick(); };
  StartConfig->onchange = [this] { StartConfigChange(); };
  onactivate = [this] { StartConfigChange(); };
}

void TMMDSDialog::OKBtnClick() {
  // Only a test: askmetricmds reads the box again after the dialog closes. Resetting modalresult
  // to mrnone is what keeps the dialog open. The range is not checked here, since askmetricmds
  // clamps it.
  smallint dims = 0;
  if (strtosmallint(*NoDims, dims, true, 0) != 0) {
    modalresult = mrnone;
    NoDims->setfocus();
  }
}

void TMMDSDialog::StartConfigChange() {
  const bool file = metricstartcode(StartConfig->text()) == 2;
  StartFilename->setvisible(file);
  SpeedButton2->setvisible(file);
}

bool askmetricmds(metricmdssettings& s) {
  TMMDSDialog d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  d.NoDims->settext(intstr(s.dimensions));
  d.Similarities->settext(s.similarities ? "Similarities" : "Dissimilarities");
  // The codes count from 1 and the list from 0, so 3 (Random) selects item 2; the clamp keeps a
  // stray code inside the list.
  d.StartConfig->setitemindex(std::clamp(s.starttype, 1, 3) - 1);
  d.StartFilename->settext(s.startfn);
  d.UseEuc->settext(yesno(s.euclidean));
  d.OutputFn->settext(s.outputfn);
  d.StartConfigChange();
  if (!askmodal(d)) return false;
  s.inputfn = trimset(d.InputFn->text(), " ");
  smallint dims = s.dimensions;
  strtosmallint(*d.NoDims, dims, false, s.dimensions);  // checked by OK
  // An out-of-range number is pulled in silently: 12 becomes 9 and 0 becomes 1.
  s.dimensions = static_cast<smallint>(std::clamp<std::int32_t>(dims, 1, 9));
  s.similarities = d.Similarities->text() == "Similarities";
  const std::int32_t start = metricstartcode(d.StartConfig->text());
  // A text that matches no keyword counts as File.
  s.starttype = start == 0 ? 2 : start;
  s.startfn = trimset(d.StartFilename->text(), " ");
  bool euc = s.euclidean;
  strtobool(d.UseEuc->text(), euc, true, s.euclidean);
  s.euclidean = euc;
  s.outputfn = datafolderfn(trimset(d.OutputFn->text(), " "));
  return true;
}

void runmetricmds() {
  metricmdssettings& s = metricmdsanswers();
  if (askmetricmds(s)) metricmdsrun(s);
}

}  // namespace vt
