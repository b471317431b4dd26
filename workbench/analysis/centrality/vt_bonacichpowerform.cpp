#include "workbench/analysis/centrality/vt_bonacichpowerform.h"

#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/waitingform.h"

namespace vt {

using namespace vt::forms;

TBonacichPowerDlg::TBonacichPowerDlg() : tform("TBonacichPowerDlg", " Beta Centrality / Bonacich Power ") {
  auto* files = add<tpanel>("SettingsPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Network Dataset:", "InputFn", "Inputfnbtn", Inputfnbtn, browsekind::datasetin);
  OutputFn = labeledrow(*files, "Output Power Dataset:", "OutputFn", "Outputfnbtn", Outputfnbtn, browsekind::datasetout,
                        "BonacichPower");
  pBeta = files->add<tlabelededit>("pBeta", "Beta coefficient:", "0");
  pBeta->sethint(
      "Absolute value should be less than reciprocal  of largest eigenvalue in order for iterative method to make "
      "sense");
  EigenValueBtn = files->add<tbutton>("EigenValueBtn", "Get Beta");
  pWalkLength = files->add<tlabelededit>("pWalkLength", "Maximum Walk Length (longer is more accurate)", "10");
  files->add<tlabel>("Spacer1", "");
  pMethod = add<tradiogroup>("pMethod", "Computational Method:",
                             std::vector<std::string>(std::begin(bonacichmethods), std::end(bonacichmethods)), 0);
  positivize = add<tcheckbox>("positivize", "If more negative scores than positive, multiply all scores by -1", false);
  NormalizationMethod = add<tradiogroup>(
      "NormalizationMethod", "Normalization method",
      std::vector<std::string>(std::begin(bonacichnormalizations), std::end(bonacichnormalizations)), 2);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  prog_ = std::make_unique<TProgressDlg>();

  pMethod->onclick = [this] { MethodClick(); };
  NormalizationMethod->onclick = [this] { MethodClick(); };
  EigenValueBtn->onclick = [this] { rungetbeta(); };
  OKBtn->onclick = [this] {
    if (!realboxok(*this, *pBeta)) return;
    if (pMethod->itemindex() == 1 && !wholeboxok(*this, *pWalkLength, 0, INT32_MAX, true)) return;
    {
      formrun running(*this, nullptr, CancelBtn);
      try {
        run();
      } catch (const forms::escript&) {
        throw;
      } catch (const std::exception& e) {
        sys::reportfailure(e);
      }
    }
    modalresult = mrok;
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  onshow = [this] { pWalkLength->setenabled(pMethod->itemindex() == 1); };
  MethodClick();
}

TBonacichPowerDlg::~TBonacichPowerDlg() = default;

void TBonacichPowerDlg::MethodClick() {
  const bool iterative = pMethod->itemindex() == 1;
  pWalkLength->setenabled(iterative);
  OutputFn->settext(iterative ? "BonacichPower-Iterative" : "BonacichPower-Exact");
}

bonacichpowersettings TBonacichPowerDlg::settings() const {
  bonacichpowersettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.betastr = pBeta->text();
  s.walklength = pWalkLength->text();
  s.method = pMethod->itemindex() == 1 ? 1 : 0;
  s.positivize = positivize->checked();
  s.normalization = NormalizationMethod->itemindex() >= 0 ? NormalizationMethod->itemindex() : 2;
  return s;
}

void TBonacichPowerDlg::run() { runbonacichpower(settings()); }

void TBonacichPowerDlg::rungetbeta() {
  if (InputFn->text().empty()) {
    sys::messagebox(sys::msgkind::plain, "You must set the input filename field first.");
    return;
  }
  tsmatds a;
  if (!a.load(InputFn->text())) return;
  if (a.nr != a.nc) return;
  TProgressDlg& p = *prog_;
  p.show();
  std::string beta;
  for (const std::string& line : bonacichgetbeta(a, eigen, beta)) p.Memo1->addline(line);
  if (!beta.empty()) pBeta->settext(beta);
}

TBonacichPowerDlg& bonacichpowerform() { return keptform<TBonacichPowerDlg>(); }

}  // namespace vt
