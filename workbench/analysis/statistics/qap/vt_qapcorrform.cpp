/*
 * Collects a list of datasets and the test options, and starts the QAP correlation from its own OK
 * handler. The form is kept between openings, so the constructor builds and wires it once while
 * the activation handler does what each showing needs. On OK the number boxes are checked first,
 * then the list is tidied, and settings() copies the controls into the plain structure that
 * runqapcorr works from.
 */
#include "workbench/analysis/statistics/qap/vt_qapcorrform.h"

#include <algorithm>
#include <filesystem>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/qap/utsim.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// Shared by the box's first text and by the handler that refills it, so both offer the same name.
const char* const qapcorrresultsname = "QAP Correlation Results";

}  // namespace

// ---- the form ---------------------------------------------------------------

Tqapcorrdlg::Tqapcorrdlg() : tform("Tqapcorrdlg", "QAP Correlation") {
  MatricesGroup = add<tgroupbox>("MatricesGroup", "Matrices to Correlate:");
  Memo1 = MatricesGroup->add<tmemo>("Memo1");
  // One line is one dataset, so a long path must not look like two entries.
  Memo1->setwordwrap(false);
  auto* listbuttons = MatricesGroup->add<tpanel>("ListButtonsPanel");
  listbuttons->setflow(tflow::horizontal);
  BrowseBtn = listbuttons->add<tbutton>("BrowseBtn", "Browse");
  Button2 = listbuttons->add<tbutton>("Button2", "Clear");

  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  pNumPerm = ParametersGroup->add<tlabelededit>("pNumPerm", "Number of Permutations:", "5000");
  pRandomSeed = ParametersGroup->add<tlabelededit>("pRandomSeed", "Random Number Seed:", "32767");
  // The order of the captions matters: settings() reads index 1 as the detailed test, and the
  // chosen caption itself is printed in the log as the method.
  pType = ParametersGroup->add<tradiogroup>(
      "pType", "Type of analysis to run:",
      std::vector<std::string>{"Fast: no missing values allowed", "Detailed (missing values ok)"}, 0);

  OutputFilesGroup = add<tgroupbox>("OutputFilesGroup", "Output Files:");
  OutputFilesGroup->setflow(tflow::grid, 3);
  pPermStats = OutputFilesGroup->add<tcheckbox>("pPermStats", "Save permutation statistics:", false);
  pPermStats->setenabled(false);
  pPermStatsFn = OutputFilesGroup->add<tedit>("pPermStatsFn");
  pPermStatsFn->setenabled(false);
  pPermStatsFn->setvisible(false);
  SpeedButton1 = OutputFilesGroup->add<tbutton>("SpeedButton1", "...");
  SpeedButton1->setenabled(false);
  pResults = OutputFilesGroup->add<tcheckbox>("pResults", "Save qap measures table:", true);
  pResultsFn = OutputFilesGroup->add<tedit>("pResultsFn", qapcorrresultsname);
  SpeedButton2 = OutputFilesGroup->add<tbutton>("SpeedButton2", "...");
  // The check boxes before them name the output boxes in a refusal.
  pPermStatsFn->boxcaption = pPermStats->caption();
  pResultsFn->boxcaption = pResults->caption();
  // Must come before the handlers below: nothing else in this constructor sets OKBtn and HelpBtn,
  // which are dereferenced there.
  addokcancelhelp(*this);
  activecontrol = Memo1;

  onactivate = [this] { FormActivate(); };
  BrowseBtn->onclick = [this] { BrowseBtnClick(); };
  Button2->onclick = [this] { Memo1->clear(); };
  wirebrowsebutton(*pPermStatsFn, *SpeedButton1, browsekind::datasetout);
  wirebrowsebutton(*pResultsFn, *SpeedButton2, browsekind::datasetout);
  // The name and its check box follow each other: a name ticks the box, and ticking the box with
  // no name supplies one. The handlers act only on a non-empty name or on an empty one
  // respectively, so they cannot keep triggering each other.
  pResultsFn->onchange = [this] { pResultsFnChange(); };
  pPermStatsFn->onchange = [this] { pPermStatsFnChange(); };
  pResults->onclick = [this] { pResultsClick(); };
  pPermStats->onclick = [this] { pPermStatsClick(); };
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(3102); };
}

// Since the form outlives its closing, this work would happen only once if it stood in the
// constructor. A seed typed earlier is replaced, so a run to be repeated needs its seed entered
// again after activation.
void Tqapcorrdlg::FormActivate() {
  randomize();
  pRandomSeed->settext(std::to_string(randint(1, 32767)));
  stddialogs().OpenDatasetDlg->initialdir = sys::currentfolder();
}

void Tqapcorrdlg::BrowseBtnClick() { appenddatasetnames(*Memo1); }

void Tqapcorrdlg::pResultsFnChange() {
  // Emptying the name leaves the check box as it was.
  if (!pResultsFn->text().empty()) pResults->setchecked(true);
}

void Tqapcorrdlg::pPermStatsFnChange() {
  if (!pPermStatsFn->text().empty()) pPermStats->setchecked(true);
}

void Tqapcorrdlg::pResultsClick() {
  // A name already in the box is kept; the default fills only an empty one.
  if (pResults->checked() && pResultsFn->text().empty()) pResultsFn->settext(qapcorrresultsname);
}

void Tqapcorrdlg::pPermStatsClick() {
  if (pPermStats->checked() && pPermStatsFn->text().empty()) pPermStatsFn->settext("QAP Permutation statistics");
}

// The numbers are handed over as text, since runqapcorr both logs them as typed and converts them
// itself.
qapcorrsettings Tqapcorrdlg::settings() const {
  qapcorrsettings s;
  s.datasets = Memo1->lines();
  s.numperm = pNumPerm->text();
  s.seed = pRandomSeed->text();
  s.detailed = pType->itemindex() == 1;
  const int i = pType->itemindex();
  // With no button chosen the index is -1, which must not reach the list; the method is then empty
  // and the fast test applies. Index 1 gives the detailed test and "Detailed (missing values ok)".
  s.method = i >= 0 ? pType->items()[static_cast<std::size_t>(i)] : std::string();
  s.resultsfn = pResultsFn->text();
  return s;
}

void Tqapcorrdlg::run() {
  // The seed is looked at only once the permutation count has passed, so one refusal is dealt with
  // at a time. The count may be 0 but not negative; the seed may be any 32-bit integer.
  if (!wholeboxok(*this, *pNumPerm, 0, INT32_MAX) || !wholeboxok(*this, *pRandomSeed, INT32_MIN, INT32_MAX, true))
    return;
  // The tidied list is put back in the box, so the user sees exactly the datasets that are run.
  Memo1->setlines(qapcorrlistlines(Memo1->lines()));
  runqapcorr(settings());
}

Tqapcorrdlg& qapcorrdlg() { return keptform<Tqapcorrdlg>(); }

}  // namespace vt
