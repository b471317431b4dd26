/*
 * Collects the answers for a relational cross-tabulation run and starts it. The constructor lays
 * out the controls and wires the buttons; OK leads to run, which checks the two number boxes,
 * copies the controls into a settings record and hands that to runrelationalxtab. One form is kept
 * between uses, so the answers persist, except the seed, which is drawn anew at every activation.
 */
#include "workbench/analysis/statistics/qap/vt_relationalxtabform.h"

#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "platform/system/files.h"
#include "workbench/analysis/statistics/qap/vt_qapcorr.h"
#include "workbench/analysis/statistics/qap/vt_qapcorrform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TRelationalXtabDlg::TRelationalXtabDlg() : tform("TRelationalXtabDlg", "Relational Cross-Tabulation") {
  RelationsGroup = add<tgroupbox>("RelationsGroup", "Relations to Cross-Classify:");
  Memo1 = RelationsGroup->add<tmemo>("Memo1");
  Memo1->setwordwrap(false);
  auto* listbuttons = RelationsGroup->add<tpanel>("ListButtonsPanel");
  listbuttons->setflow(tflow::horizontal);
  Button1 = listbuttons->add<tbutton>("Button1", "Browse");
  Button2 = listbuttons->add<tbutton>("Button2", "Clear");

  ParametersGroup = add<tgroupbox>("ParametersGroup", "Parameters");
  pNumPerm = ParametersGroup->add<tlabelededit>("pNumPerm", "Number of Permutations:", "2000");
  pRandomSeed = ParametersGroup->add<tlabelededit>("pRandomSeed", "Random Number Seed:", "32767");
  pMissing = ParametersGroup->add<tcheckbox>("pMissing", "Include Missing Values", false);
  auto* out = ParametersGroup->add<tpanel>("OutputPanel");
  out->setflow(tflow::horizontal);
  outputfn =
      labeledfilerow(*out, "Output CrossTab:", "outputfn", "SpeedButton3", SpeedButton3, "-RCT", boxwidth::natural);
  addokcancelhelp(*this);
  activecontrol = Memo1;

  onactivate = [this] { FormActivate(); };
  Button1->onclick = [this] {
    appenddatasetnames(*Memo1);
    Memo1->setfocus();
  };
  Button2->onclick = [this] {
    Memo1->clear();
    Memo1->setfocus();
  };
  wirebrowsebutton(*outputfn, *SpeedButton3, browsekind::datasetout);
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(3100); };
}

// A seed typed by the user lasts only until the next activation, because the box is overwritten
// here.
void TRelationalXtabDlg::FormActivate() {
  randomize();
  pRandomSeed->settext(std::to_string(randint(1, 32767)));
  stddialogs().OpenDatasetDlg->initialdir = sys::currentfolder();
}

relationalxtabsettings TRelationalXtabDlg::settings() const {
  relationalxtabsettings s;
  s.datasets = Memo1->lines();
  s.numperm = pNumPerm->text();
  s.seed = pRandomSeed->text();
  s.missing = pMissing->checked();
  s.suffix = outputfn->text();
  return s;
}

void TRelationalXtabDlg::run() {
  // The settings carry both numbers as text, and text that is not an integer would count as 0
  // there, so the boxes are checked first. A failed check leaves the form as it is and runs
  // nothing.
  if (!wholeboxok(*this, *pNumPerm, 0, INT32_MAX) || !wholeboxok(*this, *pRandomSeed, INT32_MIN, INT32_MAX, true))
    return;
  // Taken before the memo is rewritten: the run gets the list as typed and drops blank lines
  // itself, while the memo shows the tidied list.
  const relationalxtabsettings s = settings();
  Memo1->setlines(qapcorrlistlines(Memo1->lines()));
  runrelationalxtab(s);
}

TRelationalXtabDlg& relationalxtabdlg() { return keptform<TRelationalXtabDlg>(); }

}  // namespace vt
