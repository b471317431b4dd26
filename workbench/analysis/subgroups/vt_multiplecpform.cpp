/*
 * Collects a list of dataset names, an algorithm and two output names, and hands them to
 * runmultiplecp as one batch. Browse appends the chosen files to the memo, which holds one dataset
 * a line, and settings() reads the controls back when OK is pressed. The form closes with mrok
 * after the run, whether the fit succeeded or its failure was reported.
 */
#include "workbench/analysis/subgroups/vt_multiplecpform.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TMultipleCP::TMultipleCP() : tform("TMultipleCP", " Multiple Core-Periphery Continuous Model") {
  InputFilesLabel = add<tlabel>("InputFilesLabel", "Input Files:");
  Memo1 = add<tmemo>("Memo1");
  Memo1->setwordwrap(false);
  InputFilesLabel->setfocuscontrol(Memo1);
  auto* buttons = add<tpanel>("ListButtonsPanel");
  buttons->setflow(tflow::grid, 2);
  Button1 = buttons->add<tbutton>("Button1", "Browse");
  Button2 = buttons->add<tbutton>("Button2", "Clear");
  method = add<tradiogroup>("method", "Algorithm",
                            std::vector<std::string>(std::begin(multiplecpmethods), std::end(multiplecpmethods)), 0);
  OutputFn = add<tlabelededit>("OutputFn", "Output Scores:", "CPScores");
  widennamebox(*OutputFn);
  CPnessFn = add<tlabelededit>("CPnessFn", "Output Fits:", "CPness");
  CPnessFn->sethint("Measure of the corepheriness of each network");
  widennamebox(*CPnessFn);
  outputnamebox(*OutputFn);
  outputnamebox(*CPnessFn);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  OKBtn = addokbutton(*this, "&OK");
  OpenDialog1 = add<topendialog>("OpenDialog1");
  OpenDialog1->filter = "VANTOR files|*.##h";
  OpenDialog1->options = ofallowmultiselect;

  onactivate = [this] { FormActivate(); };
  Button1->onclick = [this] { Button1Click(); };
  Button2->onclick = [this] { Memo1->clear(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void TMultipleCP::FormActivate() {
  // The form is kept between uses, so the bar still stands where the last run left it until it is
  // reset here.
  ProgressBar1->setposition(0);
  OpenDialog1->initialdir = sys::currentfolder();
}

void TMultipleCP::Button1Click() {
  if (!OpenDialog1->execute()) return;
  for (const std::string& f : OpenDialog1->files) Memo1->addline(f);
}

multiplecpsettings TMultipleCP::settings() const {
  multiplecpsettings s;
  s.inputs = Memo1->lines();
  // The item index doubles as the method code of multiplecpsettings; any index but 1, no selection
  // included, becomes 0.
  s.method = method->itemindex() == 1 ? 1 : 0;
  s.scoresfn = OutputFn->text();
  s.fitsfn = CPnessFn->text();
  return s;
}

void TMultipleCP::OKBtnClick() {
  {
    // The inner block ends the life of running before modalresult is set. An escript is passed on
    // to the caller, and its handler stands first so that it is not reported here as an ordinary
    // failure.
    formrun running(*this, ProgressBar1, nullptr);
    try {
      runmultiplecp(settings());
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  modalresult = mrok;
}

TMultipleCP& multiplecpform() { return keptform<TMultipleCP>(); }

}  // namespace vt
