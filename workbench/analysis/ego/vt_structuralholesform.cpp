#include "workbench/analysis/ego/vt_structuralholesform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ucentralitymeasures.h"
#include "kernels/holes/uegonetstructuralholes.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "kernels/holes/uwholenetworkholes.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/holesreport.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TStructuralHolesDlg::TStructuralHolesDlg() : tform("TStructuralHolesDlg", " Structural Holes") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  auto namerow = [files](const char* label, const char* edit, const char* text, const char* button, tlabel*& l,
                         tedit*& e, tbutton*& b) {
    e = filerow(*files, {"", label, rowend::none, &l}, edit, button, b, "Browse files");
    e->settext(text);
  };
  namerow("Input dataset:", "InputFn", "", "SpeedButton1", InputFnLabel, InputFn, SpeedButton1);
  namerow("Node-level measures:", "OutputFn", "-SH", "SpeedButton2", OutputFnLabel, OutputFn, SpeedButton2);
  namerow("Output dyadic redundancy:", "OutputRFn", "-DR", "SpeedButton3", OutputRFnLabel, OutputRFn, SpeedButton3);
  namerow("Output dyadic constraint:", "OutputCFn", "-DC", "SpeedButton4", OutputCFnLabel, OutputCFn, SpeedButton4);
  pMethod = comborow(*files, {"MethodLabel", "Method:", "Spacer1", &MethodLabel}, "pMethod", tcombostyle::dropdownlist,
                     std::vector<std::string>(std::begin(holesmethods), std::end(holesmethods)));
  pMethod->setitemindex(1);
  pUndefined =
      plainrow(*files, {"UndefinedLabel", "Undefined values:", "Spacer2", &UndefinedLabel}, "pUndefined", "NA");
  EgoNetDefinition = add<tradiogroup>(
      "EgoNetDefinition",
      "How to define ego net:", std::vector<std::string>(std::begin(holesdefinitions), std::end(holesdefinitions)), 2);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;

  onactivate = [this] { FormActivate(); };
  InputFn->onchange = [this] { InputFnChange(); };
  pMethod->onchange = [this] { pMethodChange(); };
  wirebrowsebutton(*InputFn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *SpeedButton2, browsekind::datasetout);
  wirebrowsebutton(*OutputRFn, *SpeedButton3, browsekind::datasetout);
  wirebrowsebutton(*OutputCFn, *SpeedButton4, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(4126); };
}

void TStructuralHolesDlg::FormActivate() {
  pMethodChange();
  ProgressBar1->setposition(0);
}

void TStructuralHolesDlg::InputFnChange() {
  OutputRFn->settext(suffixedname(InputFn->text(), "-DR"));
  OutputCFn->settext(suffixedname(InputFn->text(), "-DC"));
  OutputFn->settext(suffixedname(InputFn->text(), "-SH"));
}

void TStructuralHolesDlg::pMethodChange() { EgoNetDefinition->setvisible(pMethod->itemindex() == 1); }

structuralholessettings TStructuralHolesDlg::settings() const {
  structuralholessettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.outputrfn = OutputRFn->text();
  s.outputcfn = OutputCFn->text();
  s.method = pMethod->itemindex() == 1 ? 1 : 0;
  s.undefined = pUndefined->text();
  s.definition = EgoNetDefinition->itemindex();
  s.memo = [](const std::string& line) {
    if (MainForm && MainForm->Memo1) MainForm->Memo1->addline(line);
  };
  return s;
}

void TStructuralHolesDlg::OKBtnClick() {
  // A missing word (the empty box among them) leaves the undefined scores missing.
  if (!ismissingstr(trimblanks(pUndefined->text())) && !realboxok(*this, *pUndefined)) return;
  {
    formrun running(*this, ProgressBar1, CancelBtn);
    try {
      runstructuralholes(settings());
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);  // the box naming the command, then the log so far
    }
  }
  modalresult = mrok;  // closes whatever the outcome
}

TStructuralHolesDlg& structuralholesform() { return keptform<TStructuralHolesDlg>(); }

}  // namespace vt
