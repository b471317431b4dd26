#include "workbench/analysis/centrality/vt_twomodecentralityform.h"

#include <exception>
#include <string>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TTwoModeCentrality::TTwoModeCentrality() : tform("TTwoModeCentrality", " 2-Mode Centrality") {
  auto* files = add<tpanel>("Panel1");
  files->setflow(tflow::grid, 2);
  ifn = files->add<tlabelededit>("ifn", "Input 2-mode matrix:");
  SpeedButton1 = files->add<tbutton>("SpeedButton1", "...");
  rfn = files->add<tlabelededit>("rfn", "(output) Row centrality measures:");
  SpeedButton2 = files->add<tbutton>("SpeedButton2", "...");
  cfn = files->add<tlabelededit>("cfn", "(output) Column centrality measures:");
  SpeedButton3 = files->add<tbutton>("SpeedButton3", "...");
  widennamebox(*ifn);
  widennamebox(*rfn);
  widennamebox(*cfn);
  Label2 = add<tlabel>("Label2", "Note: This routine is intended for binary data.");
  Label1 = add<tlabel>("Label1", "Progress:");
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  addokcancelhelp(*this);
  BitBtn1 = OKBtn;
  BitBtn2 = CancelBtn;
  BitBtn3 = HelpBtn;
  activecontrol = ifn;
  ifn->onchange = [this] {
    rfn->settext(suffixedname(ifn->text(), "-rowcent"));
    cfn->settext(suffixedname(ifn->text(), "-colcent"));
  };
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*ifn); };
  SpeedButton2->onclick = [this] { browsedatasetoutlabeled(*rfn); };
  SpeedButton3->onclick = [this] { browsedatasetoutlabeled(*cfn); };
  onshow = [this] { ProgressBar1->setposition(0); };
  OKBtn->onclick = [this] {
    {
      formrun running(*this, ProgressBar1, CancelBtn);
      try {
        runtwomodecentrality(settings());
      } catch (const forms::escript&) {
        throw;
      } catch (const std::exception& e) {
        sys::reportfailure(e);
      }
    }
    modalresult = mrok;
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

twomodecentralitysettings TTwoModeCentrality::settings() const {
  twomodecentralitysettings s;
  s.inputfn = ifn->text();
  s.rowfn = rfn->text();
  s.colfn = cfn->text();
  return s;
}

TTwoModeCentrality& twomodecentralityform() { return keptform<TTwoModeCentrality>(); }

}  // namespace vt
