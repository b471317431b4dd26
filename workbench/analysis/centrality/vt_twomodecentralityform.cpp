/*
 * Lets the user name a 2-mode matrix and two output datasets, then runs the centrality computation
 * on OK. A change of the input name rewrites both output names, and settings() reads the three
 * boxes when the run starts.
 */
#include "workbench/analysis/centrality/vt_twomodecentralityform.h"

#include <exception>
#include <string>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TTwoModeCentrality::TTwoModeCentrality() : tform("TTwoModeCentrality", " 2-Mode Centrality") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  ifn = labeledrow(*files, "Input 2-mode matrix:", "ifn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  rfn = labeledrow(*files, "(output) Row centrality measures:", "rfn", "SpeedButton2", SpeedButton2,
                   browsekind::datasetout);
  cfn = labeledrow(*files, "(output) Column centrality measures:", "cfn", "SpeedButton3", SpeedButton3,
                   browsekind::datasetout);
  Label2 = add<tlabel>("Label2", "Note: This routine is intended for binary data.");
  ProgressLabel = add<tlabel>("ProgressLabel", "Progress:");
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  addokcancelhelp(*this);
  // These are second names for the same three buttons, not further controls, and can be set only
  // after addokcancelhelp has made them.
  BitBtn1 = OKBtn;
  BitBtn2 = CancelBtn;
  BitBtn3 = HelpBtn;
  activecontrol = ifn;
  ifn->onchange = [this] {
    rfn->settext(suffixedname(ifn->text(), "-rowcent"));
    cfn->settext(suffixedname(ifn->text(), "-colcent"));
  };
  onshow = [this] { ProgressBar1->setposition(0); };
  OKBtn->onclick = [this] {
    {
      // The inner block ends the life of running before the modal result is set, also when an
      // exception was caught.
      formrun running(*this, ProgressBar1, CancelBtn);
      try {
        runtwomodecentrality(settings());
      } catch (const forms::escript&) {
        // Script exceptions must reach the caller, so they are passed on before the general
        // handler can report them as failures.
        throw;
      } catch (const std::exception& e) {
        sys::reportfailure(e);
      }
    }
    // The form closes after a reported failure or a stop as well, not only after success.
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
